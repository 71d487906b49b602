#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

// A view that turns each subview added with tag 0 into landscape (and the status bar with it).
class NYTransformUIView : public ui::View {
public:
    using ui::View::View;
    static std::shared_ptr<NYTransformUIView> create(ui::Rect frame = {}) {
        return std::make_shared<NYTransformUIView>(frame);
    }

    void didAddSubview(ui::View& subview) override;
};
