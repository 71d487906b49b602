#pragma once

#include <mutex>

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

    ui::Size measure(std::string_view text, const ui::Font& font, ui::Size maxSize,
                     ui::LineBreakMode mode) const override;
    double lineHeight(const ui::Font& font) const override;

private:
    mutable std::mutex mutex_;  // a Pango context serves one thread at a time
    PangoFontMap* fontMap_;
    PangoContext* context_;
};

}  // namespace render
