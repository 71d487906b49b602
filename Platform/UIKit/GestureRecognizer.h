#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/UIKit/Geometry.h"

namespace ui {

class View;
class GestureRecognizer;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1u << 0,
    SwipeDirectionLeft = 1u << 1,
    SwipeDirectionUp = 1u << 2,
    SwipeDirectionDown = 1u << 3,
};

// A finished touch sequence as the input delivers it to recognisers (points in window coordinates).
struct Gesture {
    enum class Kind { Tap, Drag, LongPress };
    Kind kind = Kind::Tap;
    Point start;
    Point end;
    int taps = 1;
    double duration = 0;  // seconds the finger stayed down (long press)
    // The main direction of a drag.
    SwipeDirection direction() const;
};

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& recognizer,
                                                                GestureRecognizer& other) {
        return false;
    }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& recognizer, Point locationInView) {
        return true;
    }
};

// Watches the touches of its view (and the view's subviews) and calls its actions when it
// recognises its gesture.
class GestureRecognizer {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = nullptr);
    virtual ~GestureRecognizer() = default;

    void addTarget(Action action);
    std::shared_ptr<View> view() const { return view_.lock(); }
    GestureState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // When set (the default), a recognised gesture cancels the touches of the view instead of
    // ending them (so a control under it does not fire).
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    Point locationInView(const View* view) const;

    // Whether this recogniser recognises the gesture (its kind and parameters only).
    virtual bool matches(const Gesture& gesture) const = 0;
    // Asks the delegate whether it may begin recognising at the gesture.
    bool shouldBegin(const Gesture& gesture);
    bool recognizesSimultaneouslyWith(GestureRecognizer& other);
    // Runs the recognised gesture: the state changes and actions of this kind of recogniser.
    virtual void recognize(const Gesture& gesture);

protected:
    // Moves to a state and calls the actions (the platform calls them on every state but Failed).
    void setState(GestureState s);
    void setLocation(Point windowPoint) { location_ = windowPoint; }

private:
    friend class View;
    std::weak_ptr<View> view_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<Action> actions_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    Point location_;
};

}  // namespace ui
