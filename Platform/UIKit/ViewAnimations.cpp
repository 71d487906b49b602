#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/View.h"

namespace ui {

namespace {

// The platform's duration of a begin/commit block that sets none.
constexpr double kDefaultDuration = 0.2;

struct PendingBlock {
    AnimationRecord record;
    std::function<void()> didStop;
};

std::vector<AnimationRecord>& records() {
    static std::vector<AnimationRecord> r;
    return r;
}

std::vector<PendingBlock>& openBlocks() {
    static std::vector<PendingBlock> b;
    return b;
}

void finishLater(double after, std::function<void()> fn) {
    if (!fn) return;
    auto& loop = ns::RunLoop::main();
    if (after > 0) {
        loop.performAfterDelay(after, std::move(fn));
    } else {
        loop.post(std::move(fn));
    }
}

AnimationCurve curveOf(unsigned options) {
    return static_cast<AnimationCurve>((options >> 16) & 3);
}

}  // namespace

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    records().push_back({{}, duration, delay, options, curveOf(options)});
    if (animations) animations();
    if (completion) finishLater(delay + duration, [completion = std::move(completion)] { completion(true); });
}

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    animate(duration, 0, AnimationOptionNone, animations, std::move(completion));
}

void View::beginAnimations(const std::string& name) {
    openBlocks().push_back({{name, kDefaultDuration, 0, 0, AnimationCurve::EaseInOut}, nullptr});
}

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
    if (openBlocks().empty()) return;
    PendingBlock block = std::move(openBlocks().back());
    openBlocks().pop_back();
    records().push_back(block.record);
    finishLater(block.record.delay + block.record.duration, std::move(block.didStop));
}

const std::vector<AnimationRecord>& View::recordedAnimations() {
    return records();
}

void View::clearRecordedAnimations() {
    records().clear();
    openBlocks().clear();
}

}  // namespace ui
