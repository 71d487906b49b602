#pragma once

#include <memory>

#include "Platform/UIKit/ScrollView.h"

// A scroll view without scroll indicators that zooms one view of its own from 1 to 2.5 and keeps
// it centred in the room the content inset leaves, along each side it is smaller than that room.
class CenteringZoomView : public ui::ScrollView, public ui::ScrollViewDelegate {
public:
    static constexpr double kMinimumZoom = 1.0;
    static constexpr double kMaximumZoom = 2.5;

    void layoutSubviews() override;
    ui::Rect centeredFrameForSize(ui::Size size) const;
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;

protected:
    explicit CenteringZoomView(ui::Rect frame);
    // The view that zooms and is kept centred.
    virtual std::shared_ptr<ui::View> zoomedView() const = 0;
};
