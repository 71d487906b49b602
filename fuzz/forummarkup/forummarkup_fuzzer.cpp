// Reads arbitrary bytes as forum markup and lays them out in a reply label. Every run must stand on a
// U+FFFC of the analysed text, in text order; a text without "#" comes back unchanged; the label's
// height is finite and its drawing ends.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Classes/Forum/InklineEmojiRun.h"
#include "Classes/Forum/ReplyRichTextView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

// Discards every drawing call, so a run goes through the label's own drawing code without needing
// a bitmap.
class NoCanvas : public ui::Canvas {
public:
    void fillRect(const ui::Rect&, const ui::Color&, double) override {}
    void strokeRect(const ui::Rect&, const ui::Color&, double, double) override {}
    void fillEllipse(const ui::Rect&, const ui::Color&) override {}
    void drawLine(ui::Point, ui::Point, const ui::Color&, double) override {}
    void drawImage(const ui::Image&, const ui::Rect&, double) override {}
    void drawText(std::string_view, const ui::Rect&, const ui::Font&, const ui::Color&, ui::TextAlignment,
                  ui::LineBreakMode, int, const ui::ParagraphStyle&) override {}
    void save() override {}
    void restore() override {}
    void clip(const ui::Rect&) override {}
};

// Three shapes of emote: a multi-byte name, a single letter and an empty name between the
// brackets.
const auto kEmotes = std::make_shared<const TiebaEmoteTable>(TiebaEmoteTable{
    {"image_editoricon1", "#(呵呵)"}, {"image_editoricon2", "#(a)"}, {"image_editoricon3", "#()"}});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::shared_ptr<InklineBaseRun>> runs;
    const std::string analysed = InklineEmojiRun::analyzeText(text, runs, *kEmotes, 1);
    // Without "#" there must be no runs either, not just the same text.
    if (text.find('#') == std::string::npos && (analysed != text || !runs.empty())) std::abort();
    // The positions below count UTF-16 units, which are checked only when the input is valid
    // UTF-8.
    if (ns::isValidUtf8(text)) {
        uint64_t previous = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            const uint64_t at = runs[i]->range.location;
            // Positions must strictly grow. The first run is exempt because it may stand at 0, the
            // starting value of previous.
            if (i > 0 && at <= previous) std::abort();
            previous = at;
            // Turns the UTF-16 position into a byte offset: with "呵" before the placeholder, at is
            // 1 but the prefix is 3 bytes, so bytes 3 to 5 are compared.
            const std::string before = ns::utf16Prefix(analysed, at);
            if (analysed.compare(before.size(), 3, "\xEF\xBF\xBC") != 0) std::abort();
        }
    }

    ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
    // The input's length picks a width from 0 to 299, so a given input always gets the same
    // layout: 450 bytes give 150.
    auto label = ReplyRichTextView::create({0, 0, static_cast<double>(size % 300), 0}, kEmotes);
    label->setFont(ui::Font::systemFont(14));
    // Name and time are cut at byte counts, which can split a character, so the label also meets
    // broken UTF-8.
    label->name = text.substr(0, size / 3);
    label->time = text.substr(size / 2);
    label->setText(text);
    // Measured while the frame has no height; the checked result then becomes the frame's height
    // for drawing. NaN would slip past "height < 0" alone.
    const double height = label->getLabelRealHeight();
    if (!std::isfinite(height) || height < 0) std::abort();
    label->setFrame({0, 0, label->frame().width(), height});
    NoCanvas canvas;
    label->draw(canvas);
    return 0;
}
