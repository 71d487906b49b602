/*
 * Names the events a ScrollView reports, with do-nothing defaults so that implementers override
 * just what they need. The forward declarations avoid a circular include, as ScrollView.h includes
 * this header.
 */
#pragma once

#include <memory>

namespace ui {

class ScrollView;
class View;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) {}
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) {}
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) {}
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {}
    // Returning null, the default, makes setZoomScale do nothing.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& scrollView) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView& scrollView) {}
    // Receives the scale after clamping, which may differ from the one requested.
    virtual void scrollViewDidEndZooming(ScrollView& scrollView, View* view, double scale) {}
};

}  // namespace ui
