/*
 * Turns touches on a button into either a vertical drag or a tap, told apart by moved_.
 */
#include "Classes/ShareAndFunctions/RecommendMoveView.h"

void RecommendMoveView::touchesBegan(ui::Point) {
    moved_ = false;
    fistMove_ = true;
}

void RecommendMoveView::touchesMoved(ui::Point p) {
    moved_ = true;
    auto parent = superview();
    if (!parent) return;
    const ui::Point P = convertPointToView(p, parent.get());
    if (fistMove_) {
        fistMove_ = false;
        // Keeps the finger's distance from the centre, so the button does not jump under it when
        // the drag starts.
        offX_ = P.x - center().x;
        offY_ = P.y - center().y;
    }
    const double y = P.y - offY_;
    const double half = bounds().height() / 2;
    if (y >= half + 10 && y <= parent->bounds().height() - half) setCenter({center().x, y});
}

void RecommendMoveView::touchesEnded(ui::Point) {
    if (moved_) return;
    // An action may drop the last owner of the button, so it is held until the actions have run.
    auto keep = shared_from_this();
    sendActionsForControlEvents(ui::ControlEventTouchUpInside);
}
