#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

// A round badge of colour, as the hub's rows show, with its glyph.
void hubBadge(const Sketch& s, Rgba colour) {
    cairo_arc(s.cr(), 15, 15, 14, 0, 2 * M_PI);
    s.color(colour);
    cairo_fill(s.cr());
}

// A sheet with lines of text and a pen across it: the member's posts.
void posts(const Sketch& s) {
    hubBadge(s, hex(0xf07c3c));
    cairo_t* cr = s.cr();
    s.roundedRect(9, 7.5, 11, 15, 1.5);
    s.stroke(kWhite, 1.4);
    for (double y : {11.5, 14.5, 17.5}) {
        cairo_move_to(cr, 11.5, y);
        cairo_line_to(cr, 17.5, y);
    }
    s.stroke(kWhite, 1.1);
    cairo_move_to(cr, 17, 21);
    cairo_line_to(cr, 23, 11);
    s.stroke(kWhite, 2);
}

// Two overlapping speech bubbles: the replies to the member.
void messages(const Sketch& s) {
    hubBadge(s, hex(0x3fb37a));
    s.roundedRect(7, 8, 13, 9, 2.5);
    s.stroke(kWhite, 1.4);
    s.roundedRect(11, 12.5, 12, 9, 2.5);
    s.color(kWhite);
    cairo_fill(s.cr());
}

}  // namespace

std::vector<Picture> forumMemberPictures() {
    return {
        {"icon_11.png", 30, 30, posts},
        {"icon_17.png", 30, 30, messages},
        // The hub's badge of new messages: a red dot the count is written on.
        {"buy_list_dot.png", 16, 16,
         [](const Sketch& s) {
             cairo_arc(s.cr(), 8, 8, 8, 0, 2 * M_PI);
             s.color(hex(0xf0483c));
             cairo_fill(s.cr());
         }},
        // The tab bar of the member's posts: light, with a hairline at its foot.
        {"bg_subnav_bar.png", 320, 40,
         [](const Sketch& s) {
             cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
             s.fillVertical(hex(0xfcfcfd), hex(0xf2f3f5), 0, s.height());
             cairo_move_to(s.cr(), 0, s.height() - 0.25);
             cairo_line_to(s.cr(), s.width(), s.height() - 0.25);
             s.stroke(hex(0xc8cacc), 0.5);
         }},
        // The placeholder of an author's picture.
        {"def_avatar_80.png", 40, 40,
         [](const Sketch& s) {
             cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
             s.color(hex(0xe6e8eb));
             cairo_fill(s.cr());
             g::user(s, 20, 21, 26, hex(0xb4b8bf));
         }},
        // The speech bubble of a message, its tail at the top left; stretched between its caps.
        {"bg_comment.png", 80, 44,
         [](const Sketch& s) {
             cairo_t* cr = s.cr();
             s.roundedRect(0.5, 6.5, s.width() - 1, s.height() - 7, 4);
             cairo_move_to(cr, 14, 6.5);
             cairo_line_to(cr, 20, 0.5);
             cairo_line_to(cr, 26, 6.5);
             s.color(hex(0xf0f1f4));
             cairo_fill_preserve(cr);
             s.stroke(hex(0xdcdee2), 1);
         }},
        // The reply button's picture: an outlined speech bubble.
        {"icon_comment_n.png", 16, 16,
         [](const Sketch& s) {
             cairo_t* cr = s.cr();
             s.roundedRect(1.5, 2.5, 13, 9, 2);
             cairo_move_to(cr, 4.5, 11.5);
             cairo_line_to(cr, 4, 14.5);
             cairo_line_to(cr, 7.5, 11.5);
             s.stroke(hex(0xabaeb2), 1.2);
         }},
    };
}

}  // namespace pictures
