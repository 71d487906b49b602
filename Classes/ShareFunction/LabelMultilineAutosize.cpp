/*
 * Fits a label and its text to each other by measuring the text with one side unlimited. One
 * function changes the font and leaves the frame; the other two change one side of the frame and
 * leave the font.
 */
#include "Classes/ShareFunction/LabelMultilineAutosize.h"

#include <algorithm>
#include <limits>

#include "Platform/UIKit/TextMeasurer.h"

namespace {

// The largest single-precision number: an unlimited width or height.
constexpr double kUnlimited = std::numeric_limits<float>::max();

double measuredHeight(const ui::Label& label, const ui::Font& font) {
    return ui::TextMeasurer::current()
        .measure(label.text(), font, {label.bounds().width(), kUnlimited}, label.lineBreakMode())
        .height;
}

// The step is the overshoot relative to the limit, kept within 0.3 and 3: heights of 21, 50 and
// 100 against a limit of 20 give 0.3, 1.5 and 3.
double shrinkStep(double height, double limit) {
    return std::clamp((height - limit) / limit, static_cast<double>(0.3f), 3.0);
}

}  // namespace

void adjustFontSizeToFitBounds(ui::Label& label) {
    label.setNumberOfLines(0);
    double h = label.bounds().height();
    // A height of zero must not reach shrinkStep, which divides by it.
    if (label.text().empty() || h <= 0) return;
    double measured = measuredHeight(label, label.font());
    if (measured <= h) return;

    double step = shrinkStep(measured, h);
    double size = label.font().pointSize - step;
    ui::Font candidate = label.font();
    while (size > 0) {
        candidate = label.font().withSize(size);
        measured = measuredHeight(label, candidate);
        if (measured < h) {
            // A fit reached by a step above 1 may have shrunk too far, so one point is given back
            // and measured again. From 17 with a step of 3, a fit at 14 leads to a try at 15.
            if (step <= 1) break;
            size += 1;
            step = 1;
            continue;
        }
        step = shrinkStep(measured, h);
        size -= step;
    }
    // When no positive size fits, the last one tried is used.
    label.setFont(candidate);
}

ui::Size adjustBoundsHeightToFit(ui::Label& label) {
    label.setNumberOfLines(0);
    if (!label.text().empty()) {
        double measured = measuredHeight(label, label.font());
        if (measured >= label.bounds().height()) {
            ui::Rect f = label.frame();
            label.setFrame({f.x(), f.y(), f.width(), measured});
            return {f.width(), measured};
        }
    }
    // An empty text, or one lower than the label, leaves the frame alone.
    return label.bounds().size;
}

ui::Size adjustBoundsWidthToFit(ui::Label& label) {
    label.setNumberOfLines(1);
    if (label.text().empty()) return {0, 0};
    double width =
        ui::TextMeasurer::current()
            .measure(label.text(), label.font(), {kUnlimited, label.bounds().height()}, label.lineBreakMode())
            .width;
    ui::Rect f = label.frame();
    label.setFrame({f.x(), f.y(), width, f.height()});
    return {width, f.height()};
}
