/*
 * Plays a finished long press as Began at its start and Ended at its end.
 */
#include "Platform/UIKit/LongPressGestureRecognizer.h"

namespace ui {

void LongPressGestureRecognizer::recognize(const Gesture& g) {
    setLocation(g.start);
    setState(GestureState::Began);
    setLocation(g.end);
    setState(GestureState::Ended);
    setState(GestureState::Possible);
}

}  // namespace ui
