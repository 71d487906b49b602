/*
 * Reserves a square in the line for a picture run and draws its picture.
 */
#include "Classes/Forum/InklineImageRun.h"

#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"

void InklineImageRun::replaceTextWithAttributedString(ui::AttributedText& attString, int attribute) const {
    // originalFont has to be set before this call. An ascender of 12 and a descender of -3 give a
    // side of 15.
    const ui::FontMetrics m = ui::TextMeasurer::current().metrics(originalFont);
    attString.replaceWithObject(range.location, range.length,
                                {m.ascender, m.descender, m.ascender - m.descender});
    // Comes last, so that the attribute is set on the object just put in.
    InklineBaseRun::replaceTextWithAttributedString(attString, attribute);
}

void InklineImageRun::drawPicture(ui::Canvas& canvas, const ui::Rect& rect) const {
    if (auto picture = ui::Image::imageNamed(fileName + ".png")) canvas.drawImage(*picture, rect);
}
