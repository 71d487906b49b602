#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

// A view that takes the area below the status bar (the whole screen while the bar is hidden),
// whatever frame it is given, from system version 7 on; below that it keeps the given frame.
class BaseUIView : public ui::View {
public:
    explicit BaseUIView(ui::Rect frame = {});
    static std::shared_ptr<BaseUIView> create(ui::Rect frame = {}) {
        return std::make_shared<BaseUIView>(frame);
    }

    static ui::Rect frameFor(bool statusBarHidden, ui::Size screen);
};
