/*
 * Moves the bounds origin over the content and tells the delegate about each step. Offset changes
 * go through scrollTo, whether they come from code, zooming or a scripted drag. The offset jumps
 * to its target at once; for animated scrolls and deceleration a timer delays just the closing
 * notification. Both share settleTimer_. A drag runs beginDrag, dragBy, endDrag, and the last two
 * do nothing without the first.
 */
#include "Platform/UIKit/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<ScrollView> ScrollView::create(Rect frame) {
    return std::make_shared<ScrollView>(frame);
}

ScrollView::~ScrollView() {
    // The timer may outlive the view in the run loop, so it is stopped here; its callback also
    // holds just a weak pointer.
    if (settleTimer_) settleTimer_->invalidate();
}

Point ScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
    Size b = bounds().size;
    Point min = minimumContentOffset();
    // Never below the minimum: content 300 high in bounds of 400 would give -100, but yields 0.
    // std::clamp needs this order.
    return {std::max(min.x, contentSize_.width + contentInset_.right - b.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - b.height)};
}

Point ScrollView::clamp(Point p) const {
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

bool ScrollView::scrollsHorizontally() const {
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::scrollsVertically() const {
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

bool ScrollView::scrollsAlong(Point movement) const {
    if (!scrollEnabled_) return false;
    return std::abs(movement.x) > std::abs(movement.y) ? scrollsHorizontally() : scrollsVertically();
}

void ScrollView::scrollTo(Point offset) {
    Rect b = bounds();
    // An unchanged offset returns early, so neither the subclass hook nor the delegate hears of
    // it.
    if (b.origin == offset) return;
    b.origin = offset;
    setBounds(b);
    contentOffsetDidChange();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    // Not clamped: code may set an offset outside the resting range.
    scrollTo(offset);
    if (!animated) return;
    if (settleTimer_) settleTimer_->invalidate();
    std::weak_ptr<View> weak = weak_from_this();
    settleTimer_ = ns::RunLoop::main().performAfterDelay(kScrollAnimationDuration, [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) return;
        if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
    });
}

void ScrollView::setZoomScale(double scale, bool animated) {
    auto d = delegate();
    auto target = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!target) return;
    // The inner max keeps the bounds in order for std::clamp when the maximum is set below the
    // minimum.
    scale = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
    zoom_ = scale;
    target->setTransform(AffineTransform::scale(scale, scale));
    Size s = target->bounds().size;
    contentSize_ = {s.width * scale, s.height * scale};
    // Puts the scaled view's corner at the content's origin: a 100 x 80 view at scale 2 gives
    // content 200 x 160 and centre (100, 80).
    target->setCenter({contentSize_.width / 2, contentSize_.height / 2});
    d->scrollViewDidZoom(*this);
    // Zooming out shrinks the content, so the old offset may now lie past its end.
    scrollTo(clamp(contentOffset()));
    d->scrollViewDidEndZooming(*this, target.get(), scale);
}

bool ScrollView::beginDrag() {
    if (!scrollEnabled_) return false;
    // A new drag catches moving content, and the end notification still pending is dropped.
    if (settleTimer_) settleTimer_->invalidate();
    decelerating_ = false;
    tracking_ = dragging_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    return true;
}

void ScrollView::dragBy(double dx, double dy) {
    if (!tracking_) return;
    Point p = contentOffset();
    // The offset runs against the finger: moving it up by 30 (dy = -30) raises the offset by 30.
    // With bounces on it may leave the resting range until endDrag.
    if (scrollsHorizontally()) p.x -= dx;
    if (scrollsVertically()) p.y -= dy;
    if (!bounces_) p = clamp(p);
    scrollTo(p);
}

Point ScrollView::restingOffset(Point velocity) const {
    Point p = contentOffset();
    if (paging_) {
        Size page = bounds().size;
        auto snap = [](double offset, double size, double v) {
            if (size <= 0) return offset;
            double pos = offset / size;
            // A flick decides the direction and a still finger takes the nearest page. With pages
            // 320 wide and offset 400 (1.25 pages), a positive velocity rests at 640, a negative
            // or zero one at 320.
            double index = v > 0 ? std::ceil(pos) : v < 0 ? std::floor(pos) : std::round(pos);
            return index * size;
        };
        p = {snap(p.x, page.width, velocity.x), snap(p.y, page.height, velocity.y)};
    }
    return clamp(p);
}

void ScrollView::endDrag(Point velocity) {
    if (!tracking_) return;
    tracking_ = false;
    Point rest = restingOffset(velocity);
    bool decelerate = !(rest == contentOffset()) || velocity.x != 0 || velocity.y != 0;
    // Keeps the view alive should a delegate callback below release its last owner.
    auto self = shared_from_this();
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    // Cleared after the call, so the delegate still sees isDragging as true in
    // scrollViewDidEndDragging.
    dragging_ = false;
    if (!decelerate) return;
    decelerating_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    scrollTo(rest);
    std::weak_ptr<View> weak = weak_from_this();
    settleTimer_ = ns::RunLoop::main().performAfterDelay(kDecelerationDuration, [weak] {
        auto sv = std::static_pointer_cast<ScrollView>(weak.lock());
        // A drag begun in the meantime has cleared the flag, and then no end is reported.
        if (!sv || !sv->decelerating_) return;
        sv->decelerating_ = false;
        if (auto d = sv->delegate()) d->scrollViewDidEndDecelerating(*sv);
    });
}

}  // namespace ui
