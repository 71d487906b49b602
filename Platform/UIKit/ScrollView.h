#pragma once

#include <memory>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ScrollViewDelegate.h"
#include "Platform/UIKit/View.h"

namespace ui {

// A view whose bounds origin (the content offset) moves over a larger content. Drags are
// scripted: beginDrag, dragBy (finger movement), endDrag; deceleration and animated scrolling
// end on the clock.
class ScrollView : public View {
public:
    // How long the content settles after a flick, and an animated scroll takes.
    static constexpr double kDecelerationDuration = 0.5;
    static constexpr double kScrollAnimationDuration = 0.3;

    static std::shared_ptr<ScrollView> create(Rect frame = {});
    // Clips its content to its bounds, as the platform's scroll views do.
    explicit ScrollView(Rect frame = {}) : View(frame) { setClipsToBounds(true); }
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets i) { contentInset_ = i; }
    // The range of offsets the content rests in.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool p) { paging_ = p; }
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e) { scrollEnabled_ = e; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    double minimumZoomScale() const { return minZoom_; }
    void setMinimumZoomScale(double s) { minZoom_ = s; }
    double maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(double s) { maxZoom_ = s; }
    double zoomScale() const { return zoom_; }
    // Scales the delegate's view for zooming, within the minimum and maximum.
    void setZoomScale(double scale, bool animated = false);

    void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }

    // Whether a finger moving by this much drags the content: scrolling is on and, along the
    // movement's main axis, the content is larger than the bounds or bounces anyway.
    bool scrollsAlong(Point movement) const;

    // Scripted drag. False when scrolling is off.
    bool beginDrag();
    // The finger moves by (dx, dy): the content follows it.
    void dragBy(double dx, double dy);
    // The finger lifts with a velocity in content-offset points per second (positive: the offset
    // grows). A flick or an offset outside the resting range decelerates into place.
    void endDrag(Point velocity = {});

protected:
    // After the content offset moved, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}

private:
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    Point clamp(Point offset) const;
    Point restingOffset(Point velocity) const;
    void scrollTo(Point offset);

    Size contentSize_;
    EdgeInsets contentInset_;
    bool paging_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool scrollEnabled_ = true;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    bool scrollsToTop_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    double minZoom_ = 1;
    double maxZoom_ = 1;
    double zoom_ = 1;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<ns::Timer> settleTimer_;
};

}  // namespace ui
