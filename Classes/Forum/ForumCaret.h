#pragma once

#include "Platform/UIKit/TextView.h"

namespace ForumCaret {

// Keeps the caret of a forum input's text view in sight: when its bottom lies below the visible part
// of the view, the content is raised by the overflow and 7 points more, in 0.2 s.
void keepVisible(ui::TextView& view);

}  // namespace ForumCaret
