/*
 * Draws the delete picture at a fixed size, whatever its box measures.
 */
#include "Classes/Forum/InklineDeleteRun.h"

bool InklineDeleteRun::drawRunWithRect(ui::Canvas& canvas, const ui::Rect& box) const {
    constexpr double kSide = 26, kBelow = 5;
    // y grows downward here: a box 20 high at y 100 puts the picture's top at 100 + 20 + 5 - 26 =
    // 99.
    drawPicture(canvas, {box.x(), box.y() + box.height() + kBelow - kSide, kSide, kSide});
    return true;
}
