/*
 * Gives runs their default behaviour: the attribute covers the whole range, and nothing is drawn.
 */
#include "Classes/Forum/InklineBaseRun.h"

void InklineBaseRun::replaceTextWithAttributedString(ui::AttributedText& attString, int attribute) const {
    attString.setAttribute(range.location, range.length, attribute);
}

bool InklineBaseRun::drawRunWithRect(ui::Canvas&, const ui::Rect&) const {
    return false;
}
