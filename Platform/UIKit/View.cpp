/*
 * Maintains a tree of views and the geometry, touch, focus and layout work that walks it. Parents
 * own their children through shared pointers, and children point back with a plain pointer that
 * attach, detach and the destructor keep in step. Adding or inserting a view ends in attach, which
 * first takes it from its old parent through detach and then runs the hooks. Points are converted
 * between views by climbing to the root and coming down again.
 */
#include "Platform/UIKit/View.h"

#include <algorithm>
#include <cmath>

#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/Window.h"

namespace ui {

std::shared_ptr<View> View::create(Rect frame) {
    return std::make_shared<View>(frame);
}

View::View(Rect frame) {
    setFrame(frame);
}

View::~View() {
    // A child with another owner can outlive its parent, and its plain back pointer would then
    // dangle.
    for (auto& v : subviews_)
        if (v->superview_ == this) v->superview_ = nullptr;
}

Rect View::frame() const {
    Point half{bounds_.width() / 2, bounds_.height() / 2};
    if (transform_.isIdentity())
        return {center_.x - half.x, center_.y - half.y, bounds_.width(), bounds_.height()};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    // The frame is the box around the four transformed corners. A 100 by 40 view centred at (50,
    // 50) and given a quarter turn has corners at x 30 and 70 and y 0 and 100, so its frame is
    // {30, 0, 40, 100}.
    for (Point corner :
         {Point{-half.x, -half.y}, Point{half.x, -half.y}, Point{-half.x, half.y}, Point{half.x, half.y}}) {
        Point q = transform_.apply(corner);
        q.x += center_.x;
        q.y += center_.y;
        minX = first ? q.x : std::min(minX, q.x);
        maxX = first ? q.x : std::max(maxX, q.x);
        minY = first ? q.y : std::min(minY, q.y);
        maxY = first ? q.y : std::max(maxY, q.y);
        first = false;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void View::setFrame(Rect frame) {
    Size size = frame.size;
    if (!transform_.isIdentity()) {
        // Bounds whose transformed bounding box is the frame (a quarter turn swaps the sides).
        double a = std::abs(transform_.a), b = std::abs(transform_.b), c = std::abs(transform_.c),
               d = std::abs(transform_.d);
        // Solves width = a*w + c*h and height = b*w + d*h for the bounds. For a quarter turn a = d
        // = 0 and b = c = 1, so det is -1 and a 40 by 100 frame gives bounds of 100 by 40.
        double det = a * d - b * c;
        if (std::abs(det) > 1e-9) {
            size = {(d * frame.width() - c * frame.height()) / det,
                    (a * frame.height() - b * frame.width()) / det};
        } else {
            // No single answer exists here, as with a turn of 45 degrees, so the size stays and
            // only the centre moves.
            size = bounds_.size;
        }
    }
    if (!(size == bounds_.size)) needsLayout_ = true;
    // Has to run before the writes below, because it records what the screen showed until now.
    willChangeAnimatable();
    bounds_.size = size;
    center_ = {frame.midX(), frame.midY()};
}

void View::setBounds(Rect bounds) {
    if (!(bounds.size == bounds_.size)) needsLayout_ = true;
    willChangeAnimatable();
    bounds_ = bounds;
}

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view || view.get() == this) return;
    // A view that is already a child is taken out first, leaving one fewer: re-adding one of three
    // children puts it at index 2, the new end.
    attach(view, subviews_.size() - (view->superview().get() == this ? 1 : 0));
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
    if (!view || view.get() == this) return;
    attach(view, index);
}

void View::insertSubviewBelowSubview(const std::shared_ptr<View>& view,
                                     const std::shared_ptr<View>& sibling) {
    if (!view || view == sibling) return;
    // Taken out before the sibling is looked up, so the index found is still right at insertion.
    // Moving A below C in [A, B, C] leaves [B, C], finds C at 1 and gives [B, A, C].
    if (view->superview().get() == this) view->detach();
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    attach(view, it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAboveSubview(const std::shared_ptr<View>& view,
                                     const std::shared_ptr<View>& sibling) {
    if (!view || view == sibling) return;
    if (view->superview().get() == this) view->detach();
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // An unknown sibling puts the view on top of all the others.
    attach(view, it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1);
}

void View::attach(const std::shared_ptr<View>& view, size_t index) {
    auto oldParent = view->superview();
    // Both are read before detach cuts the link, since they decide which hooks run at the end.
    auto oldWindow = view->window();
    if (oldParent) view->detach();
    if (isDescendantOfView(view.get())) return;  // a view cannot hold its own ancestor
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = this;
    needsLayout_ = true;
    if (oldParent.get() != this) view->didMoveToSuperview();
    didAddSubview(*view);
    // A move within one window is not reported as a window change; otherwise the whole moved
    // subtree is told.
    if (view->window() != oldWindow) view->notifyMovedToWindow();
}

void View::detach() {
    auto parent = superview();
    if (!parent) return;
    if (auto win = window()) {
        // Focus anywhere in the departing subtree is given up while the window can still be
        // reached through the superview chain. If the responder refuses, the window is cleared
        // anyway.
        if (auto responder = win->firstResponder(); responder && responder->isDescendantOfView(this)) {
            if (!responder->resignFirstResponder()) win->clearFirstResponder();
        }
    }
    parent->willRemoveSubview(*this);
    auto& siblings = parent->subviews_;
    // Keeps this view alive once the parent's reference is erased.
    auto self = shared_from_this();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superview_ = nullptr;
}

void View::removeFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    auto self = shared_from_this();  // keeps this alive through the hooks
    // After detach the window can no longer be found from here.
    bool hadWindow = window() != nullptr;
    detach();
    didMoveToSuperview();
    if (hadWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    // Iterates over a copy, so a hook may add or remove subviews without breaking the loop.
    for (auto& v : std::vector<std::shared_ptr<View>>(subviews_)) v->notifyMovedToWindow();
}

// Reorders the list directly, so the superview link stays and no hook runs.
void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.push_back(view);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), view);
}

// A view counts as its own descendant, which lets attach and detach cover the view itself with the
// same test.
bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Tags start at 0, so searching for 0 finds this view itself unless it was given another tag.
    if (tag_ == tag) return shared_from_this();
    for (auto& v : subviews_) {
        if (auto found = v->viewWithTag(tag)) return found;
    }
    return nullptr;
}

std::shared_ptr<Window> View::window() const {
    // Walks raw pointers: every ancestor is kept alive by its own parent or owner, and this may
    // be called on a view under construction.
    const View* v = this;
    while (v->superview_) v = v->superview_;
    auto* win = dynamic_cast<const Window*>(v);
    if (!win) return nullptr;
    // None while the window itself is still being made.
    return std::static_pointer_cast<Window>(std::const_pointer_cast<View>(win->weak_from_this().lock()));
}

Point View::toSuperview(Point p) const {
    // Measured from the middle of the bounds, since the transform acts about the centre. With
    // bounds {0, 10, 100, 40}, centre (50, 50) and no transform, (0, 10) becomes (-50, -20) and
    // then (0, 30).
    Point q{p.x - bounds_.x() - bounds_.width() / 2, p.y - bounds_.y() - bounds_.height() / 2};
    q = transform_.apply(q);
    return {q.x + center_.x, q.y + center_.y};
}

Point View::fromSuperview(Point p) const {
    const AffineTransform& t = transform_;
    double x = p.x - center_.x - t.tx, y = p.y - center_.y - t.ty;
    // Inverts the steps of toSuperview. A transform that flattens the view has no inverse, so only
    // its translation is undone, avoiding a division by zero.
    double det = t.a * t.d - t.b * t.c;
    Point q =
        std::abs(det) < 1e-12 ? Point{x, y} : Point{(t.d * x - t.c * y) / det, (t.a * y - t.b * x) / det};
    return {q.x + bounds_.x() + bounds_.width() / 2, q.y + bounds_.y() + bounds_.height() / 2};
}

Point View::toRoot(Point p) const {
    const View* v = this;
    // Stops at the root without applying the root's own centre or transform, so the result is in
    // the root's coordinates.
    while (auto parent = v->superview()) {
        p = v->toSuperview(p);
        v = parent.get();
    }
    return p;
}

Point View::fromRoot(Point p) const {
    // The recursion reaches the root first and then applies each level's conversion on the way
    // down.
    if (auto parent = superview()) return fromSuperview(parent->fromRoot(p));
    return p;
}

Point View::convertPointToView(Point p, const View* view) const {
    // The two views need a common root for the result to mean anything.
    Point root = toRoot(p);
    return view ? view->fromRoot(root) : root;
}

Point View::convertPointFromView(Point p, const View* view) const {
    Point root = view ? view->toRoot(p) : p;
    return fromRoot(root);
}

namespace {
Rect boundingBox(const Rect& r, const std::function<Point(Point)>& map) {
    // All four corners are mapped because a turned rectangle can have its extremes at any of them;
    // the result may be larger than the rectangle itself.
    Point ps[4] = {map({r.minX(), r.minY()}), map({r.maxX(), r.minY()}), map({r.minX(), r.maxY()}),
                   map({r.maxX(), r.maxY()})};
    double minX = ps[0].x, maxX = ps[0].x, minY = ps[0].y, maxY = ps[0].y;
    for (const Point& p : ps) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

Rect View::convertRectToView(const Rect& r, const View* view) const {
    return boundingBox(r, [&](Point p) { return convertPointToView(p, view); });
}

Rect View::convertRectFromView(const Rect& r, const View* view) const {
    return boundingBox(r, [&](Point p) { return convertPointFromView(p, view); });
}

bool View::pointInside(Point p) const {
    return bounds_.contains(p);
}

bool View::takesTouches() const {
    return !hidden_ && alpha_ >= 0.01 && userInteractionEnabled_;
}

std::shared_ptr<View> View::hitTest(Point p) {
    // A refusal here covers the whole subtree, so a child lying outside its parent's bounds gets
    // no touches there.
    if (!takesTouches() || !pointInside(p)) return nullptr;
    // Goes from last to first because later subviews lie on top.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto child = *it;  // the hit test may not change the tree, but keep the child alive
        if (auto hit = child->hitTest(child->fromSuperview(p))) return hit;
    }
    return shared_from_this();
}

void View::touchesBegan(Point p) {
    if (auto parent = superview()) parent->touchesBegan(toSuperview(p));
}
void View::touchesMoved(Point p) {
    if (auto parent = superview()) parent->touchesMoved(toSuperview(p));
}
void View::touchesEnded(Point p) {
    if (auto parent = superview()) parent->touchesEnded(toSuperview(p));
}
void View::touchesCancelled(Point p) {
    if (auto parent = superview()) parent->touchesCancelled(toSuperview(p));
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recogniser belongs to one view at a time. Removal also clears its view_, so it has to come
    // before the new link is set.
    if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer.get());
    recognizers_.push_back(recognizer);
    recognizer->view_ = weak_from_this();
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                           [recognizer](const auto& r) { return r.get() == recognizer; });
    if (it == recognizers_.end()) return;
    (*it)->view_.reset();
    recognizers_.erase(it);
}

bool View::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    auto win = window();
    if (!win) return false;
    return win->makeFirstResponder(shared_from_this());
}

bool View::resignFirstResponder() {
    auto win = window();
    if (win && win->firstResponder().get() == this) win->clearFirstResponder();
    return true;
}

bool View::isFirstResponder() const {
    auto win = window();
    return win && win->firstResponder().get() == this;
}

bool View::endEditing(bool force) {
    auto win = window();
    auto responder = win ? win->firstResponder() : nullptr;
    // Nothing to resign within this subtree counts as success.
    if (!responder || !responder->isDescendantOfView(this)) return true;
    if (responder->resignFirstResponder()) return true;
    if (force) win->clearFirstResponder();
    // Reached only after a refusal: true if the responder was cleared by force, false if it keeps
    // the focus.
    return force;
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared before the call, so a setNeedsLayout made during layoutSubviews is kept for the
        // next pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    // Children are visited even when this view was not due, as each keeps its own flag.
    for (auto& v : std::vector<std::shared_ptr<View>>(subviews_)) v->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const {
    return bounds_.size;
}

void View::sizeToFit() {
    Rect f = frame();
    Size s = sizeThatFits(bounds_.size);
    // The frame's origin is kept, so the centre moves when the size changes.
    setFrame({f.x(), f.y(), s.width, s.height});
}

}  // namespace ui
