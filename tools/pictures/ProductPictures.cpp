/*
 * Draws the pictures of product pages with cairo and hands them out as one list. productPictures()
 * pairs a file name and a size with a drawing function. A plain function stands in the list
 * directly, while a lambda fixes colours, a word or a flag first. Building the list draws nothing;
 * a drawing function works only on the Sketch it is called with, and the helpers keep no other
 * state.
 */
#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

const Rgba kRed = hex(0xff1010);

// A small rounded tag with one white character.
void badge(const Sketch& s, Rgba colour, const std::string& text) {
    // The half-point inset keeps the shape off the border: a 26 by 15 tag gets a 25 by 14
    // rectangle starting at 0.5.
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 3);
    s.color(colour);
    cairo_fill(s.cr());
    s.text(text, "Bold 10px", kWhite, s.width() / 2, s.height() / 2);
}

// A five-pointed star centred on (cx, cy).
void star(const Sketch& s, double cx, double cy, double r, Rgba c) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between the full radius and 0.45 of it. Cairo's y
        // axis points down, so starting at -90 degrees puts a tip on top: with centre (12, 12.5)
        // and radius 10 the first corner is (12, 2.5).
        const double angle = -M_PI / 2 + i * M_PI / 5, radius = i % 2 ? r * 0.45 : r;
        const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        if (i == 0)
            cairo_move_to(s.cr(), x, y);
        else
            cairo_line_to(s.cr(), x, y);
    }
    cairo_close_path(s.cr());
    s.color(c);
    cairo_fill(s.cr());
}

// The stand-in of a product picture still loading: a pale ground with a tea leaf.
void placeholder(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.color(hex(0xeef0ec));
    cairo_fill(s.cr());
    // The shorter side sets the leaf's size, so it fits wide and square pictures alike: 320 by 200
    // gives 70, with tips at (125, 135) and (195, 65).
    const double size = std::min(s.width(), s.height()) * 0.35, cx = s.width() / 2, cy = s.height() / 2;
    cairo_t* cr = s.cr();
    cairo_move_to(cr, cx - size / 2, cy + size / 2);
    // This curve runs from the lower left tip to the upper right one; the next returns on the
    // other side with a slightly flatter bow.
    cairo_curve_to(cr, cx - size / 2, cy - size / 3, cx + size / 6, cy - size / 2, cx + size / 2,
                   cy - size / 2);
    cairo_curve_to(cr, cx + size / 2, cy + size / 6, cx - size / 6, cy + size / 2, cx - size / 2,
                   cy + size / 2);
    s.color(hex(0xc5d3c8));
    cairo_fill(cr);
}

void heart(const Sketch& s, bool filled) {
    cairo_t* cr = s.cr();
    // The heights are fixed and the sides are partly measured from the right edge, so the halves
    // mirror each other only at a width of 30: the control points 3 and 5 then answer to 27 and
    // 25.
    const double cx = s.width() / 2, top = 9, bottom = 25;
    cairo_move_to(cr, cx, bottom);
    cairo_curve_to(cr, 3, 17, 5, 4, cx, top);
    cairo_curve_to(cr, s.width() - 5, 4, s.width() - 3, 17, cx, bottom);
    cairo_close_path(cr);
    if (filled) {
        s.color(kRed);
        cairo_fill(cr);
    } else {
        s.stroke(hex(0x8a8f96), 1.6);
    }
}

void cart(const Sketch& s) {
    cairo_t* cr = s.cr();
    const Rgba c = hex(0x6d7278);
    cairo_move_to(cr, 4, 7);
    cairo_line_to(cr, 9, 7);
    cairo_line_to(cr, 13, 20);
    cairo_line_to(cr, 25, 20);
    cairo_line_to(cr, 28, 11);
    cairo_line_to(cr, 10.5, 11);
    s.stroke(c, 1.8);
    for (double x : {15.0, 23.0}) {
        // Filling empties the path, so the second wheel's arc starts afresh instead of being
        // joined to the first by a line.
        cairo_arc(cr, x, 24.5, 1.8, 0, 2 * M_PI);
        s.color(c);
        cairo_fill(cr);
    }
}

void addButton(const Sketch& s, Rgba top, Rgba bottom) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(top, bottom, 0, s.height());
    s.text("加入购物车", "Bold 16px", kWhite, s.width() / 2, s.height() / 2);
}

void starBadge(const Sketch& s, Rgba colour) {
    // The numbers suit a 30 by 30 sketch: the disc of radius 14 leaves one point free all round.
    cairo_arc(s.cr(), 15, 15, 14, 0, 2 * M_PI);
    s.color(colour);
    cairo_fill(s.cr());
    star(s, 15, 15, 9, kWhite);
}

}  // namespace

// Sizes are the width and height the drawing functions are laid out for; those with fixed
// coordinates, such as heart and cart, must change along with their entry.
std::vector<Picture> productPictures() {
    return {
        {"p_new.png", 26, 15, [](const Sketch& s) { badge(s, hex(0x2fa35a), "新"); }},
        {"p_hot.png", 26, 15, [](const Sketch& s) { badge(s, hex(0xf0452f), "热"); }},
        {"p_rec.png", 26, 15, [](const Sketch& s) { badge(s, hex(0xf09a1c), "荐"); }},
        {"def_images_186.png", 93, 93, placeholder},
        // The water-flow cards of the news lists, 145 wide.
        {"def_images_100.png", 145, 100, placeholder},
        {"def_images_640.png", 320, 200, placeholder},
        {"def_banner_images.png", 320, 160, placeholder},
        {"buy_img_default.png", 50, 50, placeholder},
        {"line.png", 1, 30,
         [](const Sketch& s) {
             cairo_rectangle(s.cr(), 0, 0, 1, 30);
             s.color(hex(0xdddddd));
             cairo_fill(s.cr());
         }},
        {"btn_back.png", 44, 44, [](const Sketch& s) { g::chevron(s, 20, 22, 18, kWhite, 2.2, true); }},
        {"ico_fav.png", 30, 30, [](const Sketch& s) { heart(s, false); }},
        {"ico_fav_checked.png", 30, 30, [](const Sketch& s) { heart(s, true); }},
        {"shopping_cart.png", 32, 30, cart},
        {"add_cart.png", 145, 44, [](const Sketch& s) { addButton(s, hex(0xff5a3c), hex(0xe8321e)); }},
        {"add_cart_n.png", 145, 44, [](const Sketch& s) { addButton(s, hex(0xc8c8c8), hex(0xa8a8a8)); }},
        {"buy_product_score1.png", 24, 24, [](const Sketch& s) { star(s, 12, 12.5, 10, hex(0xf5a623)); }},
        {"buy_product_score2.png", 24, 24, [](const Sketch& s) { star(s, 12, 12.5, 10, hex(0xdcdcdc)); }},
        {"icon_21.png", 30, 30, [](const Sketch& s) { starBadge(s, hex(0xc8c8c8)); }},
        {"sys_search_moreIcon.png", 13, 13,
         [](const Sketch& s) {
             cairo_arc(s.cr(), 6.5, 6.5, 6, 0, 2 * M_PI);
             s.color(hex(0x576b95));
             cairo_fill(s.cr());
             g::chevron(s, 7, 6.5, 6, kWhite, 1.4, false);
         }},
    };
}

}  // namespace pictures
