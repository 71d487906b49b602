// The pictures of the delivery address screens: the add marks, the default switch and the row menu.
#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

namespace g = glyphs;

const Rgba kGreen = hex(0x3f8f5a);
const Rgba kGrey = hex(0xb5b5b5);
const Rgba kWhite = hex(0xffffff);

// cairo_arc draws a line from the current point if there is one, so the path must be empty on
// entry; the fill clears it again for the next shape.
void disc(const Sketch& s, double cx, double cy, double radius, Rgba c) {
    cairo_arc(s.cr(), cx, cy, radius, 0, 2 * M_PI);
    s.color(c);
    cairo_fill(s.cr());
}

// The points are fractions of the side, so the mark scales with its box: at 19 it runs from about
// (4.9, 9.9) down to (8.4, 13.3) and up to (14.4, 6.1).
void tick(const Sketch& s, double size, Rgba c) {
    cairo_t* cr = s.cr();
    cairo_move_to(cr, size * 0.26, size * 0.52);
    cairo_line_to(cr, size * 0.44, size * 0.70);
    cairo_line_to(cr, size * 0.76, size * 0.32);
    s.stroke(c, size * 0.12);
}

// arm is half the length of each bar: an arm of 6 around 12.5 reaches from 6.5 to 18.5.
void plus(const Sketch& s, double cx, double cy, double arm, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    cairo_move_to(cr, cx - arm, cy);
    cairo_line_to(cr, cx + arm, cy);
    cairo_move_to(cr, cx, cy - arm);
    cairo_line_to(cr, cx, cy + arm);
    s.stroke(c, lineWidth);
}

void pin(const Sketch& s) {
    cairo_t* cr = s.cr();
    const double w = s.width(), h = s.height();
    cairo_move_to(cr, w / 2, h);
    // The arc goes over the top from lower left to lower right, and cairo joins the tip to its
    // start; closing the path draws the other side. At 16 by 16 the tip is (8, 16) and the arc
    // starts near (3.3, 9.5).
    cairo_arc(cr, w / 2, h * 0.38, w * 0.36, M_PI * 0.8, M_PI * 2.2);
    cairo_close_path(cr);
    s.color(kGrey);
    cairo_fill(cr);
    disc(s, w / 2, h * 0.38, w * 0.14, kWhite);
}

// A handset, upright, for the phone number beside the name.
void phone(const Sketch& s, Rgba c) {
    const double w = s.width(), h = s.height();
    s.roundedRect(w * 0.28, h * 0.06, w * 0.44, h * 0.88, w * 0.08);
    s.stroke(c, 1.3);
    cairo_move_to(s.cr(), w * 0.45, h * 0.8);
    cairo_line_to(s.cr(), w * 0.55, h * 0.8);
    s.stroke(c, 1.3);
}

// The outline is laid down once and then either filled or stroked. It keeps 1 unit from the edge,
// so the 1.4 wide stroke, which reaches 0.7 outwards, is not cut off.
void box(const Sketch& s, bool checked, bool round) {
    const double size = s.width();
    if (round) {
        cairo_arc(s.cr(), size / 2, size / 2, size / 2 - 1, 0, 2 * M_PI);
    } else {
        s.roundedRect(1, 1, size - 2, size - 2, 3);
    }
    if (checked) {
        s.color(kGreen);
        cairo_fill(s.cr());
        // The fill has used up the outline, so the tick starts on an empty path and lies over the
        // green.
        tick(s, size, kWhite);
    } else {
        s.stroke(kGrey, 1.4);
    }
}

}  // namespace

std::vector<Picture> addressPictures() {
    return {
        {"buy_addressitem.png", 16, 16, pin},
        // The icons beside a delivery address's name and phone number.
        {"icon_people.png", 16, 16, [](const Sketch& s) { g::user(s, 8, 8.5, 14, hex(0x999999)); }},
        {"icon_phone.png", 16, 16, [](const Sketch& s) { phone(s, hex(0x999999)); }},
        {"icon_38.png", 25, 25,
         [](const Sketch& s) {
             disc(s, 12.5, 12.5, 12, kGreen);
             plus(s, 12.5, 12.5, 6, kWhite, 2.2);
         }},
        {"icon_03.png", 30, 30,
         [](const Sketch& s) {
             disc(s, 15, 15, 14, hex(0x8d96a3));
             // The centres are 6.5 apart and each dot is 4.4 wide, which leaves gaps of 2.1.
             for (double x : {8.5, 15.0, 21.5}) disc(s, x, 15, 2.2, kWhite);
         }},
        {"icon_10.png", 30, 30,
         [](const Sketch& s) {
             disc(s, 15, 15, 14, hex(0xe0574a));
             g::cross(s, 15, 15, 12, kWhite, 2.4);
         }},
        {"icon_64.png", 19, 19, [](const Sketch& s) { box(s, true, false); }},
        {"icon_68.png", 19, 19, [](const Sketch& s) { box(s, false, false); }},
        {"buy_default2.png", 19, 19, [](const Sketch& s) { box(s, true, true); }},
        {"buy_default1.png", 19, 19, [](const Sketch& s) { box(s, false, true); }},
        // The default address's mark in the corner of its row.
        {"icon_address_default.png", 44, 44,
         [](const Sketch& s) {
             cairo_t* cr = s.cr();
             cairo_move_to(cr, 0, 0);
             cairo_line_to(cr, 30, 0);
             cairo_line_to(cr, 0, 30);
             cairo_close_path(cr);
             s.color(kGreen);
             cairo_fill(cr);
             // The save and restore keep the shift and the turn to the text alone. Turning by -45
             // degrees makes the text rise to the right, parallel to the triangle's long side from
             // (0, 30) to (30, 0).
             cairo_save(cr);
             cairo_translate(cr, 9, 9);
             cairo_rotate(cr, -M_PI / 4);
             s.text("默认", "bold 7px", kWhite, 0, 0);
             cairo_restore(cr);
         }},
    };
}

}  // namespace pictures
