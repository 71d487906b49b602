#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/Canvas.h"
#include "Platform/UIKit/Color.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/Layer.h"

namespace ui {

class GestureRecognizer;
class Window;
class ViewController;

enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

// Options of animateWithDuration:delay:options:animations:completion:, as bits.
enum AnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AnimationOptionAllowUserInteraction = 1u << 1,
    AnimationOptionBeginFromCurrentState = 1u << 2,
    AnimationOptionRepeat = 1u << 3,
    AnimationOptionAutoreverse = 1u << 4,
    AnimationOptionCurveEaseInOut = 0,
    AnimationOptionCurveEaseIn = 1u << 16,
    AnimationOptionCurveEaseOut = 2u << 16,
    AnimationOptionCurveLinear = 3u << 16,
};

enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// One animation the views were asked to run (its end state is applied at once).
struct AnimationRecord {
    std::string name;  // beginAnimations' name; empty for the block form
    double duration = 0;
    double delay = 0;
    unsigned options = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
};

// What the screen shows of a view's place and alpha at a moment.
struct Presentation {
    Point center;
    Rect bounds;
    double alpha = 1;
};

// A rectangle of the view tree. Geometry is kept as the platform keeps it: bounds, centre (in the
// superview) and a transform about the centre; frame is derived from them.
class View : public std::enable_shared_from_this<View> {
public:
    static std::shared_ptr<View> create(Rect frame = {});
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry.
    Rect frame() const;
    void setFrame(Rect frame);
    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds);
    Point center() const { return center_; }
    void setCenter(Point center) {
        willChangeAnimatable();
        center_ = center;
    }
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& t) { transform_ = t; }

    // Appearance.
    double alpha() const { return alpha_; }
    void setAlpha(double a) {
        willChangeAnimatable();
        alpha_ = a;
    }
    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c) { backgroundColor_ = c; }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    bool clipsToBounds() const { return layer_.masksToBounds; }
    void setClipsToBounds(bool c) { layer_.masksToBounds = c; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode m) { contentMode_ = m; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }

    // The tree.
    // None while the superview is still being made; its subviews know it once it is.
    std::shared_ptr<View> superview() const {
        return superview_ ? superview_->weak_from_this().lock() : nullptr;
    }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void insertSubviewBelowSubview(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAboveSubview(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;
    // Depth first, this view first.
    std::shared_ptr<View> viewWithTag(int tag);
    // The window at the root of the tree, if any.
    std::shared_ptr<Window> window() const;
    // The controller whose view this is (the next responder after the view).
    std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }

    // Coordinates. A null view means the window (root) coordinates.
    Point convertPointToView(Point p, const View* view) const;
    Point convertPointFromView(Point p, const View* view) const;
    Rect convertRectToView(const Rect& r, const View* view) const;
    Rect convertRectFromView(const Rect& r, const View* view) const;

    // Touches. p is in this view's coordinates.
    virtual bool pointInside(Point p) const;
    // The deepest visible view that takes touches at p; later subviews are on top.
    virtual std::shared_ptr<View> hitTest(Point p);
    // Whether this view takes touches at all (hidden, transparent and disabled views do not).
    virtual bool takesTouches() const;
    // The default passes touches on to the superview, as the platform's responder chain does.
    virtual void touchesBegan(Point p);
    virtual void touchesMoved(Point p);
    virtual void touchesEnded(Point p);
    virtual void touchesCancelled(Point p);

    // Gesture recognisers attached to this view.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // First responder (text input).
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns the first responder among this view and its subviews (endEditing:).
    bool endEditing(bool force);

    // Layout.
    void setNeedsLayout() { needsLayout_ = true; }
    // Runs layoutSubviews where it is due, down the tree.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    void setNeedsDisplay() {}

    // Content: this view's own drawing, in bounds coordinates. Background, border and subviews
    // are drawn by the renderer.
    virtual void draw(Canvas& canvas) {}
    // The text this view shows (labels, buttons, text fields), for finding a view by its text.
    virtual std::string displayedText() const { return {}; }

    // Hooks of the tree.
    virtual void didAddSubview(View& subview) {}
    virtual void willRemoveSubview(View& subview) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

    // Animations: the end state (the model values above) is applied at once; the completion runs
    // on the main queue once delay + duration have passed on the clock. What the screen shows
    // meanwhile runs on the clock too: the centre, bounds and alpha changed by an animation with a
    // duration go from where they were to their end along the animation's curve.
    Presentation presentation() const;
    static void animate(double duration, double delay, unsigned options,
                        const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = nullptr);
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = nullptr);
    static void beginAnimations(const std::string& name = {});
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(AnimationCurve curve);
    // The delegate's did-stop selector: runs when the committed animation ends.
    static void setAnimationDelegate(std::function<void()> didStop);
    static void commitAnimations();
    static const std::vector<AnimationRecord>& recordedAnimations();
    static void clearRecordedAnimations();

private:
    friend class ViewController;
    void detach();
    void attach(const std::shared_ptr<View>& view, size_t index);
    void notifyMovedToWindow();
    // An animation on the way: where the screen started from, and when and how it moves.
    struct Flight {
        Presentation from;
        double start = 0;
        double duration = 0;
        AnimationCurve curve = AnimationCurve::EaseInOut;
    };
    // Starts the flights of the views that the innermost animation changed.
    static void launchFlights(double delay, double duration, AnimationCurve curve);
    // Called before the centre, bounds or alpha change: inside an animation, keeps what the screen
    // showed before the change.
    void willChangeAnimatable();

    Point toSuperview(Point p) const;
    Point fromSuperview(Point p) const;
    Point toRoot(Point p) const;
    Point fromRoot(Point p) const;

    Rect bounds_;
    Point center_;
    AffineTransform transform_;
    double alpha_ = 1;
    bool hidden_ = false;
    int tag_ = 0;
    Color backgroundColor_ = Color::clear();
    bool opaque_ = true;
    bool userInteractionEnabled_ = true;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    Layer layer_;
    // A plain pointer, so that views added by a view's own constructor are linked too. The
    // superview clears it when it goes.
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::weak_ptr<ViewController> controller_;
    std::unique_ptr<Flight> flight_;
};

}  // namespace ui
