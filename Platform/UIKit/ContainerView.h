#pragma once

#include <functional>

#include "Platform/UIKit/View.h"

namespace ui {

// The view of a container controller: its layout is the controller's.
class ContainerView : public View {
public:
    using View::View;
    void setLayout(std::function<void()> layout) { layout_ = std::move(layout); }
    void layoutSubviews() override {
        if (layout_) layout_();
    }
    // The bars' places depend on where the view sits in the window.
    void didMoveToWindow() override {
        if (layout_ && window()) layout_();
    }

private:
    std::function<void()> layout_;
};

}  // namespace ui
