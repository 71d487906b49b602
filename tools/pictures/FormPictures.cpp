#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

const Rgba kBorder = hex(0xc8c8c8);
const Rgba kTick = hex(0x2e8b57);

// The single-choice field: a white rounded box with a grey border and a down arrow on the right.
void choiceBox(const Sketch& s) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 5);
    s.color(kWhite);
    cairo_fill_preserve(s.cr());
    s.stroke(kBorder, 1);
    cairo_t* cr = s.cr();
    const double cx = s.width() - 20, cy = s.height() / 2;
    cairo_move_to(cr, cx - 6, cy - 3);
    cairo_line_to(cr, cx, cy + 4);
    cairo_line_to(cr, cx + 6, cy - 3);
    s.stroke(hex(0x888888), 2);
}

// The box of a multiple-choice option, ticked or not.
void tickBox(const Sketch& s, bool ticked) {
    s.roundedRect(2.5, 2.5, 19, 19, 4);
    s.color(ticked ? kTick : kWhite);
    cairo_fill_preserve(s.cr());
    s.stroke(ticked ? kTick : hex(0x9a9a9a), 1.5);
    if (!ticked) return;
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 7, 12.5);
    cairo_line_to(cr, 10.5, 16);
    cairo_line_to(cr, 17, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    s.stroke(kWhite, 2.2);
}

// The bottom bar of the feed item page: a light bar with a hairline on top.
void bottomBar(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(hex(0xf7f7f7), hex(0xe4e4e4), 0, s.height());
    cairo_move_to(s.cr(), 0, 0.5);
    cairo_line_to(s.cr(), s.width(), 0.5);
    s.stroke(hex(0xbdbdbd), 1);
}

}  // namespace

std::vector<Picture> formPictures() {
    return {
        {"sys_commit_single.png", 300, 48, choiceBox},
        {"sys_commit_selno.png", 24, 24, [](const Sketch& s) { tickBox(s, false); }},
        {"sys_commit_selyes.png", 24, 24, [](const Sketch& s) { tickBox(s, true); }},
        {"sys_info_bottombg.png", 320, 44, bottomBar},
        {"sys_info_back2.png", 22, 26,
         [](const Sketch& s) { g::chevron(s, 11, 13, 18, hex(0x555555), 2.5, true); }},
    };
}

}  // namespace pictures
