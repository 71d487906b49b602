/*
 * Draws the host badge at a fixed size, whatever its box measures.
 */
#include "Classes/Forum/InklineHostRun.h"

bool InklineHostRun::drawRunWithRect(ui::Canvas& canvas, const ui::Rect& box) const {
    constexpr double kWidth = 26, kHeight = 16;
    // The lower edges meet: a box 20 high at y 100 puts the badge's top at 104.
    drawPicture(canvas, {box.x(), box.y() + box.height() - kHeight, kWidth, kHeight});
    return true;
}
