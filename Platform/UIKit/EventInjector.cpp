/*
 * Plays a person's taps, swipes, long presses and typing into a window. A touch gesture lays the
 * window out, finds the view under the point and sends it touches-began; recognisers then get
 * their chance, and the view hears either a cancel or a normal end, depending on who took the
 * gesture. A drag that no recogniser takes goes to a scroll view. Text goes to the first
 * responder, and alert buttons are chosen through the application's visible alert. The bool
 * results say whether there was something to act on, not whether anything reacted.
 */
#include "Platform/UIKit/EventInjector.h"

#include <vector>

#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/KeyInput.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TapGestureRecognizer.h"
#include "Platform/UIKit/Window.h"

namespace ui {

EventInjector::EventInjector(std::shared_ptr<Window> window) : window_(std::move(window)) {}

// A window given at construction wins; otherwise the key window is looked up anew on every call,
// so the injector follows a change of key window.
std::shared_ptr<Window> EventInjector::window() const {
    return window_ ? window_ : Application::shared().keyWindow();
}

// Picks the recognisers that take a gesture and runs them. The candidates are gathered from the
// hit view outwards, so an inner recogniser comes before an outer one. cancelsTouches is set if at
// least one winner wants the view's touches cancelled.
bool EventInjector::recognize(const std::shared_ptr<View>& hit, const Gesture& gesture,
                              bool& cancelsTouches) {
    // A control's own tap wins over tap recognisers of the views around it.
    auto control = std::dynamic_pointer_cast<Control>(hit);
    std::vector<std::shared_ptr<GestureRecognizer>> candidates;
    for (auto v = hit; v; v = v->superview()) {
        for (auto& r : v->gestureRecognizers()) {
            bool tapOverControl = control && v != hit && std::dynamic_pointer_cast<TapGestureRecognizer>(r);
            if (!tapOverControl) candidates.push_back(r);
        }
    }
    std::vector<std::shared_ptr<GestureRecognizer>> winners;
    for (auto& r : candidates) {
        if (!r->matches(gesture)) continue;
        bool together = true;
        // A later candidate joins only if it agrees to work beside every winner so far; the first
        // that matches and may begin needs no such consent.
        for (auto& w : winners) together = together && r->recognizesSimultaneouslyWith(*w);
        if (!together || !r->shouldBegin(gesture)) continue;
        winners.push_back(r);
    }
    cancelsTouches = false;
    // Winners run only after the choice is complete, so an action that changes the views or their
    // recognisers cannot disturb the choice.
    for (auto& w : winners) {
        cancelsTouches = cancelsTouches || w->cancelsTouchesInView();
        w->recognize(gesture);
    }
    return !winners.empty();
}

bool EventInjector::tap(Point p, int taps) {
    auto win = window();
    if (!win) return false;
    // Hit testing reads frames, so pending layout has to be done first.
    win->layoutIfNeeded();
    auto hit = win->hitTest(p);
    if (!hit) return false;
    Point local = hit->convertPointFromView(p, nullptr);
    // The earlier taps of a multiple tap are sent as plain touches. With taps = 2 the view gets
    // one full touch here and a second below, while recognisers see a single gesture with a count
    // of 2.
    for (int i = 1; i < taps; ++i) {
        hit->touchesBegan(local);
        hit->touchesEnded(local);
    }
    hit->touchesBegan(local);
    bool cancels = false;
    recognize(hit, {Gesture::Kind::Tap, p, p, taps, 0}, cancels);
    // A cancelled control sends touch-cancel instead of touch-up-inside, so its tap action does
    // not run as well as the recogniser's.
    if (cancels) {
        hit->touchesCancelled(local);
    } else {
        hit->touchesEnded(local);
    }
    return true;
}

bool EventInjector::tapView(const std::shared_ptr<View>& view) {
    auto win = window();
    if (!win || !view || view->window() != win) return false;
    win->layoutIfNeeded();
    Rect b = view->bounds();
    Point p = view->convertPointToView({b.midX(), b.midY()}, nullptr);
    auto hit = win->hitTest(p);
    // The view's centre must hit the view itself or one inside it; if something else lies over it,
    // nothing is tapped.
    if (!hit || !hit->isDescendantOfView(view.get())) return false;
    return tap(p);
}

namespace {

bool showsOnScreen(const View& v) {
    return !v.isHidden() && v.alpha() >= 0.01;
}

// Front to back: later subviews (and their subviews) before earlier ones, children before parent.
std::shared_ptr<View> searchText(const std::shared_ptr<View>& v, const std::string& text,
                                 const Rect& screen) {
    // A hidden or nearly transparent view rules out its whole subtree.
    if (!showsOnScreen(*v)) return nullptr;
    const auto& subs = v->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (auto found = searchText(*it, text, screen)) return found;
    }
    if (v->displayedText() != text) return nullptr;
    Rect b = v->bounds();
    Point centre = v->convertPointToView({b.midX(), b.midY()}, nullptr);
    // Only the centre has to be on the screen. A match outside it gives nothing here, and the
    // callers go on with the other views.
    return screen.contains(centre) ? v : nullptr;
}

}  // namespace

std::shared_ptr<View> EventInjector::findText(const std::string& text,
                                              const std::shared_ptr<View>& within) const {
    auto win = window();
    if (!win || text.empty()) return nullptr;
    win->layoutIfNeeded();
    return searchText(within ? within : win, text, win->bounds());
}

bool EventInjector::tapText(const std::string& text) {
    if (auto alert = Application::shared().visibleAlert()) {
        // An alert covers the window: only its buttons can be tapped.
        return alert->chooseButton(text);
    }
    auto view = findText(text);
    if (!view) return false;
    Rect b = view->bounds();
    // Taps the place rather than the found view, so the touch goes to whatever the hit test finds
    // there, such as a button around its label.
    return tap(view->convertPointToView({b.midX(), b.midY()}, nullptr));
}

bool EventInjector::swipe(Point from, Point to) {
    auto win = window();
    if (!win) return false;
    win->layoutIfNeeded();
    auto hit = win->hitTest(from);
    if (!hit) return false;
    hit->touchesBegan(hit->convertPointFromView(from, nullptr));
    bool cancels = false;
    bool recognized = recognize(hit, {Gesture::Kind::Drag, from, to, 1, 0}, cancels);
    if (!recognized) {
        // The nearest scroll view that can move along the drag takes it (a text view that fits its
        // text leaves it to the form around it); when none can, the nearest one bounces.
        std::shared_ptr<ScrollView> taker;
        for (auto v = hit; v; v = v->superview()) {
            auto scroller = std::dynamic_pointer_cast<ScrollView>(v);
            if (!scroller || !scroller->isScrollEnabled()) continue;
            // Remembers the nearest scroll view as the fallback while the search goes on outwards
            // for one that can move.
            if (!taker) taker = scroller;
            if (scroller->scrollsAlong({to.x - from.x, to.y - from.y})) {
                taker = scroller;
                break;
            }
        }
        if (auto scroller = taker) {
            // Both ends are converted before the drag begins, so their difference is the finger's
            // travel in the scroll view's own coordinates.
            Point a = scroller->convertPointFromView(from, nullptr),
                  b = scroller->convertPointFromView(to, nullptr);
            double dx = b.x - a.x, dy = b.y - a.y;
            scroller->beginDrag();
            scroller->dragBy(dx, dy);
            // A swipe is a flick: the content keeps going the way the finger went.
            auto sign = [](double d) { return d > 0 ? -1.0 : d < 0 ? 1.0 : 0.0; };
            // The signs are opposite to the finger's: a swipe from y 400 to y 100 has dy = -300
            // and gives {0, 1}.
            scroller->endDrag({sign(dx), sign(dy)});
            // The scroll view has taken the touch, so a button under the finger gets a cancel and
            // does not fire.
            cancels = true;
        }
    }
    Point local = hit->convertPointFromView(to, nullptr);
    if (cancels) {
        hit->touchesCancelled(local);
    } else {
        // Nobody claimed the touch, so the view follows it to the end point; a control then sends
        // touch-up-inside or touch-up-outside by where that point lies.
        hit->touchesMoved(local);
        hit->touchesEnded(local);
    }
    return true;
}

// Turns a direction and a distance into an end point. y grows downwards, so a swipe up from y 300
// over 100 ends at y 200.
bool EventInjector::swipe(SwipeDirection direction, Point from, double distance) {
    Point to = from;
    switch (direction) {
        case SwipeDirectionRight:
            to.x += distance;
            break;
        case SwipeDirectionLeft:
            to.x -= distance;
            break;
        case SwipeDirectionUp:
            to.y -= distance;
            break;
        case SwipeDirectionDown:
            to.y += distance;
            break;
    }
    return swipe(from, to);
}

bool EventInjector::longPress(Point p, double seconds) {
    auto win = window();
    if (!win) return false;
    win->layoutIfNeeded();
    auto hit = win->hitTest(p);
    if (!hit) return false;
    Point local = hit->convertPointFromView(p, nullptr);
    hit->touchesBegan(local);
    bool cancels = false;
    // The duration travels inside the gesture and no real time passes; judging whether it is long
    // enough is left to the recogniser's match.
    recognize(hit, {Gesture::Kind::LongPress, p, p, 1, seconds}, cancels);
    if (cancels) {
        hit->touchesCancelled(local);
    } else {
        hit->touchesEnded(local);
    }
    return true;
}

bool EventInjector::typeText(const std::string& text) {
    auto win = window();
    // Looked up once, so all the characters go to this input even if the focus moves while typing.
    auto input = win ? std::dynamic_pointer_cast<KeyInput>(win->firstResponder()) : nullptr;
    if (!input) return false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of a UTF-8 character: 0x41 gives 1, 0xC3 gives 2, 0xE4
        // gives 3 and 0xF0 gives 4. A stray continuation byte is sent alone, so the loop always
        // moves on.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A character cut short at the end of the text is sent with the bytes that are left.
        n = std::min(n, text.size() - i);
        input->insertText(text.substr(i, n));
        i += n;
    }
    return true;
}

bool EventInjector::deleteBackward(int count) {
    auto win = window();
    auto input = win ? std::dynamic_pointer_cast<KeyInput>(win->firstResponder()) : nullptr;
    if (!input) return false;
    // One key press for each count, so every press works on the text the one before it left.
    for (int i = 0; i < count; ++i) input->deleteBackward();
    return true;
}

bool EventInjector::chooseAlertButton(size_t index) {
    auto alert = Application::shared().visibleAlert();
    // False when no alert is visible or when the alert refuses the index.
    return alert && alert->chooseButton(index);
}

bool EventInjector::chooseAlertButton(const std::string& title) {
    auto alert = Application::shared().visibleAlert();
    return alert && alert->chooseButton(title);
}

}  // namespace ui
