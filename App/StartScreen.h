#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

namespace app {

// The first screen the program shows until the client's own screens take over: the program's
// name in a bar and a few lines about it.
class StartScreen {
public:
    static constexpr const char* kTitle = "Lumora 预览";

    // The screen's view tree, filling frame.
    static std::shared_ptr<ui::View> create(ui::Rect frame);
};

}  // namespace app
