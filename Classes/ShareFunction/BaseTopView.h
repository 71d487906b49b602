#pragma once

#include <memory>

#include "Platform/UIKit/ImageView.h"

// The top bar of the screens: a picture view that the screens place at (0, -20, width, 64) in
// their sView, so that it also fills the status bar strip; its contents go in a 44-point band at
// y = 20.
class BaseTopView : public ui::ImageView {
public:
    using ui::ImageView::ImageView;
    static std::shared_ptr<BaseTopView> create(ui::Rect frame = {}) {
        return std::make_shared<BaseTopView>(frame);
    }
    // Where the bar goes in a content view of that width.
    static ui::Rect frameIn(double contentWidth) { return {0, -20, contentWidth, 64}; }
};
