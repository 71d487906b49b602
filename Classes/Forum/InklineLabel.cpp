/*
 * Lays marked-up text out line by line, draws its text and pictures, and reports touches on them.
 * The height request and the drawing pass both start with initAttributedString, which parses the
 * text and gives each run its index in runs_ as attribute; draw uses that index to get from a
 * laid-out piece back to its run. Touches are matched against the areas the last draw recorded,
 * and a height request empties these until the next draw.
 */
#include "Classes/Forum/InklineLabel.h"

#include <limits>

#include "Classes/Forum/InklineEmojiRun.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Typesetter.h"

InklineLabel::InklineLabel(ui::Rect frame, std::shared_ptr<const TiebaEmoteTable> emoteInfoArray)
    : ui::Label(frame), emoteInfoArray_(std::move(emoteInfoArray)) {
    // Zero means no limit on the number of lines.
    setNumberOfLines(0);
    setUserInteractionEnabled(false);
}

std::string InklineLabel::analyzeText(const std::string& text) {
    runs_.clear();
    touchAreas_.clear();
    // Stands in for a missing emote table, so the host and delete markers are still read.
    static const TiebaEmoteTable kNoEmotes;
    std::string analysed =
        InklineEmojiRun::analyzeText(text, runs_, emoteInfoArray_ ? *emoteInfoArray_ : kNoEmotes, tag());
    // Picture runs take the size of their square from this font, so it is set before they are put
    // into the attributed string.
    for (auto& run : runs_) run->originalFont = font();
    return analysed;
}

void InklineLabel::initAttributedString() {
    textAnalyzed_ = analyzeText(text());
    attString_ = ui::AttributedText(textAnalyzed_, font(), textColor());
    addLineAttributes(attString_);
    for (size_t i = 0; i < runs_.size(); ++i)
        runs_[i]->replaceTextWithAttributedString(attString_, static_cast<int>(i));
}

double InklineLabel::getLabelRealHeight() {
    initAttributedString();
    // Tested after the rebuild, so an empty text also clears the runs of the text before it.
    if (text().empty()) return 0;
    const ui::Typesetter typesetter(attString_);
    const double lines = static_cast<double>(typesetter.lineCount(frame().width()));
    const double lineHeight = ui::TextMeasurer::current()
                                  .measure("我", font(), {frame().width(), std::numeric_limits<float>::max()},
                                           ui::LineBreakMode::CharWrap)
                                  .height;
    // Spacing lies only between lines: three lines of 20 with a spacing of 1.5 give 60 + 3 = 63.
    return lines * lineHeight + (lines - 1) * lineSpacing;
}

void InklineLabel::draw(ui::Canvas& canvas) {
    initAttributedString();
    const ui::Typesetter typesetter(attString_);
    touchAreas_.clear();
    const double width = bounds().width(), height = bounds().height();
    const ui::FontMetrics metrics = ui::TextMeasurer::current().metrics(font());
    // y is the baseline in drawing coordinates: from the bottom edge, growing upward.
    double y = height - metrics.ascender;
    for (size_t next = 0; next < typesetter.characterCount();) {
        size_t count = typesetter.suggestLineBreak(next, width);
        ui::Typesetter::Line line = typesetter.line(next, count);
        // A picture that does not fit moves to the next line; a line keeps at least one character.
        while (count > 1 && line.runs.back().x + line.runs.back().width > width)
            line = typesetter.line(next, --count);
        // The canvas counts from the top: with height 100 and ascender 15, y is 85 and the
        // baseline lies 15 below the top.
        const double baselineFromTop = height - y;
        for (const auto& glyphRun : line.runs) {
            if (!glyphRun.object) {
                // Each piece hangs from the shared baseline by its own font's ascender, so
                // different fonts line up.
                const double ascender = ui::TextMeasurer::current().metrics(glyphRun.font).ascender;
                canvas.drawText(glyphRun.text, {glyphRun.x, baselineFromTop - ascender, 0, 0}, glyphRun.font,
                                glyphRun.color, ui::TextAlignment::Left, ui::LineBreakMode::Clip, 1);
            }
            if (glyphRun.attribute == ui::AttributedText::kNoAttribute) continue;
            const auto& run = runs_[static_cast<size_t>(glyphRun.attribute)];
            // Reaches from descent to ascent around the baseline. With y 85, ascent 15 and descent
            // -5 it spans 80 to 100, which the next step turns into a top of 0 for the canvas.
            const ui::Rect box{glyphRun.x, y + glyphRun.descent, glyphRun.width,
                               glyphRun.ascent - glyphRun.descent};
            run->drawRunWithRect(canvas, {box.x(), height - box.maxY(), box.width(), box.height()});
            if (run->isResponseTouch) touchAreas_.emplace_back(touchArea(box), run);
        }
        next += count;
        // The descender is negative, so subtracting it adds to the step: 15 + 5 + 1.5 = 21.5 down
        // per line.
        y -= metrics.ascender - metrics.descender + lineSpacing;
    }
}

void InklineLabel::touchesBegan(ui::Point p) {
    // Turned over to match the touch areas, whose y grows upward.
    const ui::Point at{p.x, frame().height() - p.y};
    for (const auto& [area, run] : touchAreas_)
        if (area.contains(at)) reportTouchBegin(run);
}

void InklineLabel::touchesEnded(ui::Point p) {
    const ui::Point at{p.x, frame().height() - p.y};
    for (const auto& [area, run] : touchAreas_) {
        if (area.contains(at)) {
            reportTouchEnd(run);
            return;
        }
    }
    // A touch that ends outside the areas is still reported, with a plain run instead of null.
    reportTouchEnd(std::make_shared<InklineBaseRun>());
}
