#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include <pango/pangocairo.h>

#include "Platform/UIKit/TextMeasurer.h"

namespace render {

// Measures text with Pango in the phone's font, laid out exactly as CairoCanvas draws it.
class PangoTextMeasurer final : public ui::TextMeasurer {
public:
    PangoTextMeasurer();
    ~PangoTextMeasurer() override;
    PangoTextMeasurer(const PangoTextMeasurer&) = delete;
    PangoTextMeasurer& operator=(const PangoTextMeasurer&) = delete;

    ui::Size measure(std::string_view text, const ui::Font& font, ui::Size maxSize, ui::LineBreakMode mode,
                     const ui::ParagraphStyle& paragraph = {}) const override;
    double lineHeight(const ui::Font& font) const override;
    ui::FontMetrics metrics(const ui::Font& font) const override;
    double advance(std::string_view text, const ui::Font& font) const override;
    std::vector<size_t> lineStarts(std::string_view text, const ui::Font& font, double width,
                                   ui::LineBreakMode mode) const override;

private:
    mutable std::mutex mutex_;  // a Pango context serves one thread at a time
    PangoFontMap* fontMap_;
    PangoContext* context_;
    // Advances of single characters, asked for again and again by typesetters.
    mutable std::unordered_map<std::string, double> characterAdvances_;
};

}  // namespace render
