#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

// The forum's greys and blue, those of its input bars.
const Rgba kIcon = hex(0x7a7c80);
const Rgba kIconOn = hex(0x1a8ff2);
const Rgba kSoft = hex(0xabaeb2);
// The dark pane of the topic menu, the page jump bar and a floor's pop-up: the drawer menu's blue-grey.
const Rgba kPane = hex(0x2c3143, 0.95);
const Rgba kYellow = hex(0xffc53d);

void pane(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.color(kPane);
    cairo_fill(s.cr());
}

// The placeholder of an author's picture, that of def_avatar_80 at another size.
void avatar(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.color(hex(0xe6e8eb));
    cairo_fill(s.cr());
    g::user(s, s.width() / 2, s.height() / 2 + s.height() * 0.025, s.width() * 0.65, hex(0xb4b8bf));
}

void threeDots(const Sketch& s, Rgba c, double gap, double radius) {
    const double cx = s.width() / 2, cy = s.height() / 2;
    s.color(c);
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(s.cr(), cx + i * gap, cy, radius, 0, 2 * M_PI);
        cairo_fill(s.cr());
    }
}

// The floating refresh button's disc: a dark round glass with a soft rim.
void refreshDisc(const Sketch& s) {
    const double c = s.width() / 2;
    cairo_arc(s.cr(), c, c + 1, c - 3, 0, 2 * M_PI);
    s.color(hex(0x000000, 0.15));
    cairo_fill(s.cr());
    cairo_arc(s.cr(), c, c, c - 4, 0, 2 * M_PI);
    s.fillVertical(hex(0x4a4d53, 0.85), hex(0x2c2f34, 0.85), 4, s.height() - 4, true);
    s.stroke(hex(0xffffff, 0.35), 1);
}

// The host-only switch of the topic bar: a figure with the word "楼主" under it.
void hostOnly(const Sketch& s, bool on) {
    const double cx = s.width() / 2;
    if (on) {
        s.roundedRect(1, 1, s.width() - 2, s.height() - 2, 4);
        s.color(hex(0xffffff, 0.25));
        cairo_fill(s.cr());
    }
    g::user(s, cx, 9, 12, on ? kYellow : kWhite);
    s.text("楼主", "Bold 8px", on ? kYellow : kWhite, cx, 21);
}

// The floor pop-up: a dark rounded pane with a pointer on its right towards the "more" button.
void floorPopUp(const Sketch& s) {
    cairo_t* cr = s.cr();
    const double w = s.width(), h = s.height();
    s.roundedRect(0, 0, w - 8, h, 4);
    cairo_move_to(cr, w - 8, h / 2 - 6);
    cairo_line_to(cr, w, h / 2);
    cairo_line_to(cr, w - 8, h / 2 + 6);
    cairo_close_path(cr);
    s.color(kPane);
    cairo_fill(cr);
}

void popUpButton(const Sketch& s, bool pressed) {
    s.roundedRect(1, 4, s.width() - 2, s.height() - 8, 3);
    s.color(hex(0xffffff, pressed ? 0.22 : 0.06));
    cairo_fill(s.cr());
}

// The count of a topic's pictures: a dark tag with a small picture mark in its right cap.
void pictureCount(const Sketch& s) {
    s.roundedRect(0, 0, s.width(), s.height(), 3);
    s.color(hex(0x000000, 0.5));
    cairo_fill(s.cr());
    const double x = s.width() - 11, y = s.height() / 2 - 3.5;
    cairo_rectangle(s.cr(), x, y, 8, 7);
    s.stroke(hex(0xffffff, 0.8), 1);
}

// A round button of the page jump bar.
void roundAction(const Sketch& s, bool ok) {
    const double c = s.width() / 2;
    cairo_arc(s.cr(), c, c, c - 2, 0, 2 * M_PI);
    if (ok) {
        s.color(kIconOn);
        cairo_fill(s.cr());
        g::tick(s, c, c + 1, 14, kWhite, 2.4);
    } else {
        s.stroke(hex(0xffffff, 0.8), 1.6);
        g::cross(s, c, c, 10, kWhite, 2);
    }
}

// The go-to-page glyph: a page with an arrow pointing into it.
void goToPage(const Sketch& s) {
    s.roundedRect(11, 5, 14, 20, 2);
    s.stroke(kWhite, 1.6);
    g::arrow(s, 10, 15, 12, kWhite, 1.6, false);
}

// Reverse order: an arrow down and an arrow up side by side.
void reverse(const Sketch& s, Rgba c) {
    cairo_t* cr = s.cr();
    for (double x : {10.0, 20.0}) {
        const bool down = x < 15;
        const double tip = down ? 24 : 6, tail = down ? 6 : 24, d = down ? -1 : 1;
        cairo_move_to(cr, x, tail);
        cairo_line_to(cr, x, tip);
        cairo_move_to(cr, x - 4, tip + d * 4);
        cairo_line_to(cr, x, tip);
        cairo_line_to(cr, x + 4, tip + d * 4);
    }
    s.stroke(c, 1.8);
}

// Report: an exclamation mark in a triangle.
void report(const Sketch& s) {
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 15, 4);
    cairo_line_to(cr, 27, 25);
    cairo_line_to(cr, 3, 25);
    cairo_close_path(cr);
    s.stroke(kWhite, 1.6);
    cairo_move_to(cr, 15, 11);
    cairo_line_to(cr, 15, 18);
    s.stroke(kWhite, 2);
    cairo_arc(cr, 15, 21.5, 1.2, 0, 2 * M_PI);
    s.color(kWhite);
    cairo_fill(cr);
}

void topBadge(const Sketch& s) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 3);
    s.color(hex(0xf0452f));
    cairo_fill(s.cr());
    s.text("顶", "Bold 10px", kWhite, s.width() / 2, s.height() / 2);
}

}  // namespace

std::vector<Picture> forumTopicPictures() {
    return {
        // The forum home: its bar buttons, the floating refresh button, the top topics' mark and the
        // cards' avatar, picture count and like button.
        {"icon_send_frs_bar.png", 30, 30, [](const Sketch& s) { g::pen(s, 15, 15, 18, kWhite, 1.8); }},
        {"icon_more_frs_bar.png", 30, 30, [](const Sketch& s) { g::menu(s, 15, 15, 18, kWhite); }},
        {"pic_fresh_bg.png", 58, 58, refreshDisc},
        {"pic_icon_fresh.png", 26, 26, [](const Sketch& s) { g::refresh(s, 13, 13, 16, kWhite, 2.2); }},
        {"icon_top.png", 15, 15, topBadge},
        {"def_avatar_60.png", 30, 30, avatar},
        {"def_avatar_70.png", 35, 35, avatar},
        {"icon_frs_pic_number.png", 44, 19, pictureCount},
        {"icon_hand_n.png", 16, 16, [](const Sketch& s) { g::thumbUp(s, 8, 8, 14, kSoft, 1.2, false); }},
        {"icon_hand_h.png", 16, 16, [](const Sketch& s) { g::thumbUp(s, 8, 8, 14, kIconOn, 1.2, true); }},
        // The topic screen: its bar buttons, the header's ground and a floor's "more" button.
        {"icon_floor_host_n.png", 30, 30, [](const Sketch& s) { hostOnly(s, false); }},
        {"icon_floor_host_s.png", 30, 30, [](const Sketch& s) { hostOnly(s, true); }},
        {"icon_more_pb_bar.png", 30, 30, [](const Sketch& s) { threeDots(s, kWhite, 7, 2.2); }},
        {"bg_pb_main.png", 20, 20,
         [](const Sketch& s) {
             cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
             s.color(kWhite);
             cairo_fill(s.cr());
             cairo_move_to(s.cr(), 0, s.height() - 0.25);
             cairo_line_to(s.cr(), s.width(), s.height() - 0.25);
             s.stroke(hex(0xc8cacc), 0.5);
         }},
        {"btn_floor_more_n.png", 24, 24, [](const Sketch& s) { threeDots(s, kIcon, 6, 1.8); }},
        {"btn_floor_more_s.png", 24, 24, [](const Sketch& s) { threeDots(s, kIconOn, 6, 1.8); }},
        // A floor's pop-up: its pane, its buttons' grounds and their icons.
        {"btn_floor_more_bg.png", 40, 40, floorPopUp},
        {"btn_floor_more_btn_n.png", 30, 40, [](const Sketch& s) { popUpButton(s, false); }},
        {"btn_floor_more_btn_s.png", 30, 40, [](const Sketch& s) { popUpButton(s, true); }},
        {"icon_floor_more_reply_n.png", 16, 16,
         [](const Sketch& s) { g::bubble(s, 8, 8, 14, kWhite, 1.3, false); }},
        {"icon_floor_more_delete_n.png", 16, 16, [](const Sketch& s) { g::trash(s, 8, 8, 13, kWhite, 1.3); }},
        // The topic menu and the page jump bar.
        {"bg_pb_more.png", 20, 20, pane},
        {"pb_more_line.png", 20, 1,
         [](const Sketch& s) {
             cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
             s.color(hex(0x4a4e55));
             cairo_fill(s.cr());
         }},
        {"icon_more_collect_n.png", 30, 30,
         [](const Sketch& s) { g::star(s, 15, 15.5, 24, kWhite, 1.6, false); }},
        {"icon_more_collect_s.png", 30, 30,
         [](const Sketch& s) { g::star(s, 15, 15.5, 24, kYellow, 1.6, true); }},
        {"icon_more_back_n.png", 30, 30, goToPage},
        {"icon_more_reverse_n.png", 30, 30, [](const Sketch& s) { reverse(s, kWhite); }},
        {"icon_more_reverse_s.png", 30, 30, [](const Sketch& s) { reverse(s, kYellow); }},
        {"icon_more_report_n.png", 30, 30, report},
        {"close_icon_normal.png", 34, 34, [](const Sketch& s) { roundAction(s, false); }},
        {"ok_icon_normal.png", 34, 34, [](const Sketch& s) { roundAction(s, true); }},
    };
}

}  // namespace pictures
