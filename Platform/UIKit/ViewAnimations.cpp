/*
 * Animates changes to a view's center, bounds and alpha by interpolating on read: the model takes
 * its end value at once, and presentation() works out what the screen shows at the loop's current
 * time. While an animation block is open, willChangeAnimatable notes each view's shown state
 * before its first change, in the innermost list of captures(). Closing the block passes that list
 * to launchFlights, which gives each view that really changed a Flight. Both the block form
 * (animate) and the begin/commit form push one list and pop it once, so the two can nest. Each
 * animation is also logged in records().
 */
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/View.h"

namespace ui {

namespace {

// The platform's duration of a begin/commit block that sets none.
constexpr double kDefaultDuration = 0.2;
// The keyboard's own curve, which its notifications give (options: 7 << 16): fast at first and
// settling gently, as the keyboard slides.
constexpr int kKeyboardCurve = 7;

struct PendingBlock {
    AnimationRecord record;
    std::function<void()> didStop;
};

// The views that an animation in progress has changed, each with what the screen showed before.
struct Changed {
    std::weak_ptr<View> view;
    // Compared with this to find a view already listed, and not dereferenced, so the weak pointer
    // need not be locked for the search.
    const View* key;
    Presentation before;
};
// A stack with one list per open animation; a change goes to the last list, so it takes the timing
// of the innermost block.
std::vector<std::vector<Changed>>& captures() {
    static std::vector<std::vector<Changed>> c;
    return c;
}

// Maps linear progress to eased progress, both 0 to 1. At t = 0.5, EaseOut gives 0.75, the
// keyboard curve 0.875 and the ease-in-out formula at the end 0.5. Unknown curves fall through to
// that last formula.
double eased(double t, AnimationCurve curve) {
    switch (curve) {
        case AnimationCurve::EaseIn:
            return t * t;
        case AnimationCurve::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case AnimationCurve::Linear:
            return t;
        default:
            if (static_cast<int>(curve) == kKeyboardCurve) return 1 - (1 - t) * (1 - t) * (1 - t);
            break;
        case AnimationCurve::EaseInOut:
            break;
    }
    return t * t * (3 - 2 * t);
}

double between(double from, double to, double t) {
    return from + (to - from) * t;
}

bool samePresentation(const Presentation& a, const Presentation& b) {
    return a.center == b.center && a.bounds == b.bounds && a.alpha == b.alpha;
}

std::vector<AnimationRecord>& records() {
    static std::vector<AnimationRecord> r;
    return r;
}

std::vector<PendingBlock>& openBlocks() {
    static std::vector<PendingBlock> b;
    return b;
}

// Even with no delay fn is posted to the main loop, not called here. An empty fn schedules
// nothing.
void finishLater(double after, std::function<void()> fn) {
    if (!fn) return;
    auto& loop = ns::RunLoop::main();
    if (after > 0) {
        loop.performAfterDelay(after, std::move(fn));
    } else {
        loop.post(std::move(fn));
    }
}

// The curve sits in bits 16 to 18: 7 << 16 yields 7, the keyboard curve. Values 0 to 3 are cast
// straight to the enum, so its numbering must match these bits; 4 to 6 become EaseInOut.
AnimationCurve curveOf(unsigned options) {
    const unsigned curve = (options >> 16) & 7;
    return curve <= 3 || curve == static_cast<unsigned>(kKeyboardCurve) ? static_cast<AnimationCurve>(curve)
                                                                        : AnimationCurve::EaseInOut;
}

}  // namespace

// Has to run before the model value changes, since presentation() would otherwise report the new
// value as the starting point. Later changes in the same block keep the first capture.
void View::willChangeAnimatable() {
    if (captures().empty()) return;
    auto self = weak_from_this();
    // A view still being made has nothing on screen to move from.
    if (self.expired()) return;
    auto& changed = captures().back();
    for (const auto& c : changed)
        if (c.key == this) return;
    changed.push_back({self, this, presentation()});
}

void View::launchFlights(double delay, double duration, AnimationCurve curve) {
    // The records were cleared while the animation was being made.
    if (captures().empty()) return;
    std::vector<Changed> changed = std::move(captures().back());
    // Popped before the duration is looked at, so that a block of zero duration still leaves the
    // stack balanced for the block around it.
    captures().pop_back();
    if (duration <= 0) return;
    const double start = ns::RunLoop::main().now() + delay;
    for (const auto& c : changed) {
        auto view = c.view.lock();
        if (!view) continue;
        const Presentation end{view->center_, view->bounds_, view->alpha_};
        if (samePresentation(c.before, end)) continue;
        // Replaces a flight still in progress without a jump: c.before came from presentation(),
        // so the new flight starts where the old one had got to.
        view->flight_ = std::make_unique<Flight>(Flight{c.before, start, duration, curve});
    }
}

Presentation View::presentation() const {
    const Presentation model{center_, bounds_, alpha_};
    if (!flight_) return model;
    const Flight& f = *flight_;
    const double elapsed = ns::RunLoop::main().now() - f.start;
    if (elapsed >= f.duration) return model;
    // During the delay the start lies in the future, and the old state stays on screen although
    // the model already holds the end values.
    if (elapsed <= 0) return f.from;
    // With alpha going from 0 to 1 over 0.2 s under EaseInOut, 0.05 s gives progress 0.25, eased
    // to 0.15625, which is the alpha shown.
    const double t = eased(elapsed / f.duration, f.curve);
    const Rect& a = f.from.bounds;
    return {{between(f.from.center.x, center_.x, t), between(f.from.center.y, center_.y, t)},
            {between(a.x(), bounds_.x(), t), between(a.y(), bounds_.y(), t),
             between(a.width(), bounds_.width(), t), between(a.height(), bounds_.height(), t)},
            between(f.from.alpha, alpha_, t)};
}

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    // Logged before the block runs, so an animation nested inside comes after this one in the
    // records; begin/commit blocks are logged at commit, inner before outer.
    records().push_back({{}, duration, delay, options, curveOf(options)});
    captures().emplace_back();
    if (animations) animations();
    launchFlights(delay, duration, curveOf(options));
    if (completion) finishLater(delay + duration, [completion = std::move(completion)] { completion(true); });
}

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    animate(duration, 0, AnimationOptionNone, animations, std::move(completion));
}

void View::beginAnimations(const std::string& name) {
    openBlocks().push_back({{name, kDefaultDuration, 0, 0, AnimationCurve::EaseInOut}, nullptr});
    captures().emplace_back();
}

// The setters act on the innermost open block and do nothing outside one. Their values are read at
// commit, so they may also follow the changes they time.
void View::setAnimationDuration(double duration) {
    if (!openBlocks().empty()) openBlocks().back().record.duration = duration;
}

void View::setAnimationDelay(double delay) {
    if (!openBlocks().empty()) openBlocks().back().record.delay = delay;
}

void View::setAnimationCurve(AnimationCurve curve) {
    if (!openBlocks().empty()) openBlocks().back().record.curve = curve;
}

void View::setAnimationDelegate(std::function<void()> didStop) {
    if (!openBlocks().empty()) openBlocks().back().didStop = std::move(didStop);
}

void View::commitAnimations() {
    // A commit without a begin must stop here, or launchFlights would pop a list that belongs to
    // an enclosing animate.
    if (openBlocks().empty()) return;
    PendingBlock block = std::move(openBlocks().back());
    openBlocks().pop_back();
    records().push_back(block.record);
    launchFlights(block.record.delay, block.record.duration, block.record.curve);
    finishLater(block.record.delay + block.record.duration, std::move(block.didStop));
}

const std::vector<AnimationRecord>& View::recordedAnimations() {
    return records();
}

// Drops open blocks along with their didStop callbacks. Flights already launched and callbacks
// already scheduled are left to run.
void View::clearRecordedAnimations() {
    records().clear();
    openBlocks().clear();
    captures().clear();
}

}  // namespace ui
