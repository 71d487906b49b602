/*
 * Turns the states of a long press into delegate calls and a change of transparency, with
 * pressPoint_ carrying the grab point from one state to the next.
 */
#include "Classes/Forum/DirectionView.h"

#include "Platform/UIKit/LongPressGestureRecognizer.h"

std::shared_ptr<DirectionView> DirectionView::create(ui::Rect frame) {
    auto view = std::make_shared<DirectionView>(frame);
    // The view owns the recognizer, so a strong pointer in its handler would keep the view alive
    // for good.
    std::weak_ptr<DirectionView> weak = view;
    view->addGestureRecognizer(
        std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer& g) {
            if (auto self = weak.lock()) self->pressedLong(g);
        }));
    return view;
}

void DirectionView::pressedLong(ui::GestureRecognizer& gesture) {
    auto d = delegate.lock();
    switch (gesture.state()) {
        case ui::GestureState::Began:
            pressPoint_ = gesture.locationInView(this);
            setAlpha(0.5);
            break;
        case ui::GestureState::Changed:
            // pressPoint_ is still the point where the press began; the current position comes
            // from the gesture.
            if (d) d->toucheMovedWith(*this, pressPoint_, gesture);
            break;
        case ui::GestureState::Ended:
            pressPoint_ = gesture.locationInView(this);
            if (d) d->toucheDidEndMoved(*this, pressPoint_, gesture);
            setAlpha(1);
            break;
        default:
            break;
    }
}
