/*
 * Moves a button with the finger inside its superview and tells a drag from a tap. touchesBegan
 * clears moved_, any touchesMoved sets it, and touchesEnded calls the delegate only if it is still
 * clear. A touch also restores full alpha and cancels a pending fade.
 */
#include "Classes/Shell/WapMoveView.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"

std::shared_ptr<WapMoveView> WapMoveView::create(ui::Rect frame) {
    return std::make_shared<WapMoveView>(frame);
}

WapMoveView::WapMoveView(ui::Rect frame) : ui::ImageView(frame) {
    setUserInteractionEnabled(true);
}

void WapMoveView::cancelAlphaTimer() {
    if (alphaTimer_) alphaTimer_->invalidate();
    alphaTimer_.reset();
}

void WapMoveView::touchesBegan(ui::Point) {
    cancelAlphaTimer();
    setAlpha(1.0);
    moved_ = false;
}

void WapMoveView::touchesMoved(ui::Point p) {
    moved_ = true;
    auto parent = superview();
    if (!parent) return;
    const ui::Point P = convertPointToView(p, parent.get());
    if (fistMove_) {
        offX_ = P.x - center().x;
        offY_ = P.y - center().y;
        fistMove_ = false;
    }
    const ui::Point C{P.x - offX_, P.y - offY_};
    const double w = bounds().width(), h = bounds().height();
    const double W = parent->bounds().width(), H = parent->bounds().height();
    // Range of the centre that keeps the whole button inside: 50 wide in a parent of 320 gives 25
    // to 295.
    const double minX = w / 2, maxX = W - w / 2, minY = h / 2, maxY = H - h / 2;

    double x = C.x;
    // Each axis is clamped only while the other is in range, so a finger beyond a corner leaves
    // the button where it was.
    if (C.y >= minY && C.y <= maxY) {
        x = std::clamp(C.x, minX, std::max(minX, maxX));
        setCenter({x, C.y});
    }
    if (x >= minX && x <= maxX) setCenter({x, std::clamp(C.y, minY, std::max(minY, maxY))});
}

void WapMoveView::touchesEnded(ui::Point) {
    if (moved_) return;
    if (auto d = delegate()) d->wapMoveViewTouchesEnded(*this);
}

void WapMoveView::alphaDes() {
    cancelAlphaTimer();
    std::weak_ptr<WapMoveView> weak = std::static_pointer_cast<WapMoveView>(shared_from_this());
    alphaTimer_ = ns::RunLoop::main().scheduleTimer(3.0, false, [weak](ns::Timer&) {
        if (auto self = weak.lock()) self->alphaTimer();
    });
}

void WapMoveView::alphaTimer() {
    alphaTimer_.reset();
    setAlpha(0.5);
}
