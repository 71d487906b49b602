#pragma once

#include <string>

#include "Classes/Forum/InklineBaseRun.h"

// A run shown as a picture in place of its character: the character takes a square of the label's
// line height (ascender - descender of the label's font), on the baseline like a glyph.
class InklineImageRun : public InklineBaseRun {
public:
    std::string fileName;  // the picture's name without ".png"

    void replaceTextWithAttributedString(ui::AttributedText& attString, int attribute) const override;

protected:
    // The package picture "<fileName>.png" drawn at the rectangle; nothing when it is missing.
    void drawPicture(ui::Canvas& canvas, const ui::Rect& rect) const;
};
