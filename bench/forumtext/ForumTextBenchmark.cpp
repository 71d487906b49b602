// Reading and laying out a long reply in the forum markup with one emote every forty characters, as
// the reply label does for its height and its drawing pass, with Pango's advances: the time per
// character stays flat from 2 500 to 20 000 characters (500 emotes).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/ReplyRichTextView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "bench/support/Comparison.h"

namespace {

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

// A reply line of about `characters` UTF-16 units of analysed text: mixed Chinese and Latin text with
// an emote code after every 39 characters or so, then the time and the delete marker.
std::string longReply(size_t characters) {
    static const char* kWords[] = {"今天", "的茶", "回甘", "很好", "tea ", "puer ", "香气", "浓郁"};
    std::string content;
    size_t units = 0, sinceEmote = 0;
    for (size_t n = 0; units < characters; ++n) {
        if (sinceEmote >= 37) {
            content += "#(呵呵)";
            ++units;
            sinceEmote = 0;
            continue;
        }
        const std::string word = kWords[n % 8];
        content += word;
        units += ns::utf16Length(word);
        sinceEmote += ns::utf16Length(word);
    }
    return "阿林：" + content + "  2026-12-01 10:00  #(删除)";
}

void BM_ParseAndLayOutReply(benchmark::State& state) {
    static const bool ready = [] {
        ns::Bundle::mainBundle().setResourcePath(std::filesystem::path(LUMORA_SOURCE_DIR) / "Resources");
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        return true;
    }();
    (void)ready;
    auto label = ReplyRichTextView::create({0, 0, 250, 0}, ForumEmotes::emoteTable());
    label->setFont(ui::Font::systemFont(14));
    label->lineSpacing = 8;
    label->name = "阿林";
    label->time = "2026-12-01 10:00";
    label->setText(longReply(static_cast<size_t>(state.range(0))));
    NoCanvas canvas;
    for (auto _ : state) {
        const double height = label->getLabelRealHeight();
        label->setFrame({0, 0, 250, height});
        label->draw(canvas);
        benchmark::DoNotOptimize(height);
    }
    state.SetComplexityN(state.range(0));
    state.counters["emotes"] = static_cast<double>(label->richTextRunsArray().size());
}
BENCHMARK(BM_ParseAndLayOutReply)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

const bool added = addComparison("reply label, time of 20 000 characters over 2 500 (linear: 8x)",
                                 {"20 000 characters", "BM_ParseAndLayOutReply/20000"},
                                 {"2 500 characters", "BM_ParseAndLayOutReply/2500"});

}  // namespace
