#pragma once

#include <memory>

#include "Platform/UIKit/Button.h"

// The red round badge of a count on a forum button (the new messages, the chosen photos): 20 points
// across at `origin` in the button, white bold text, hidden until a count is set, taking no touches.
namespace ForumCountBadge {

std::shared_ptr<ui::Button> create(ui::Point origin);

}  // namespace ForumCountBadge
