#include <cmath>
#include <string>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

// The grey of the small count icons on the rows, between the two colours of their counts.
const Rgba kCountGrey = hex(0xa9a9a9);
// The grey of the article's bottom bar icons, that of the product detail's heart.
const Rgba kBarGrey = hex(0x8a8f96);
const Rgba kNewsRed = hex(0xff1e00);

// An item's badge: a small rounded tag with one white character. The "_l" ones stand on pictures
// and dark banners, so they carry a white edge.
void badge(const Sketch& s, Rgba colour, const std::string& word, bool edged) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 2.5);
    s.color(colour);
    if (edged) {
        cairo_fill_preserve(s.cr());
        s.stroke(hex(0xffffff, 0.9), 1);
    } else {
        cairo_fill(s.cr());
    }
    s.text(word, "Bold 9px", kWhite, s.width() / 2, s.height() / 2);
}

// A commenter's picture frame, seen while the picture loads: a pale square with a figure.
void headFrame(const Sketch& s) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 4);
    s.color(hex(0xeeeff1));
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0xd6d8dc), 1);
    g::user(s, s.width() / 2, s.height() / 2 + 2, s.width() * 0.62, hex(0xbfc3c9));
}

// A commenter's role: a coloured pill with its words.
void role(const Sketch& s, Rgba colour, const std::string& words) {
    s.roundedRect(0, 0, s.width(), s.height(), s.height() / 2);
    s.color(colour);
    cairo_fill(s.cr());
    s.text(words, "Bold 8px", kWhite, s.width() / 2, s.height() / 2);
}

void sendButton(const Sketch& s, bool enabled) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 4);
    if (enabled)
        s.fillVertical(hex(0x3aa0ff), hex(0x1a8ff2), 0, s.height());
    else
        s.fillVertical(hex(0xd4d6da), hex(0xc4c6ca), 0, s.height());
    s.text("发送", "Bold 13px", enabled ? kWhite : hex(0xf4f5f6), s.width() / 2, s.height() / 2);
}

// The reply bar, in the look of the feed item page's bottom bar.
void bottomBar(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(hex(0xf7f7f7), hex(0xe4e4e4), 0, s.height());
    cairo_move_to(s.cr(), 0, 0.5);
    cairo_line_to(s.cr(), s.width(), 0.5);
    s.stroke(hex(0xbdbdbd), 1);
}

void clearMark(const Sketch& s) {
    const double c = s.width() / 2;
    cairo_arc(s.cr(), c, c, c - 2, 0, 2 * M_PI);
    s.color(hex(0xb0b4ba));
    cairo_fill(s.cr());
    g::cross(s, c, c, 7, kWhite, 1.6);
}

void noFavourites(const Sketch& s) {
    g::star(s, s.width() / 2, 50, 52, hex(0xc8cacc), 2.5, false);
    s.text("暂无收藏", "17px", hex(0xa9a9a9), s.width() / 2, 106);
}

}  // namespace

std::vector<Picture> newsPictures() {
    const Rgba green = hex(0x2fa35a), red = hex(0xf0452f), orange = hex(0xf09a1c);
    return {
        {"t_new.png", 24, 13, [green](const Sketch& s) { badge(s, green, "新", false); }},
        {"t_hot.png", 24, 13, [red](const Sketch& s) { badge(s, red, "热", false); }},
        {"t_rec.png", 24, 13, [orange](const Sketch& s) { badge(s, orange, "荐", false); }},
        {"t_new_l.png", 24, 13, [green](const Sketch& s) { badge(s, green, "新", true); }},
        {"t_hot_l.png", 24, 13, [red](const Sketch& s) { badge(s, red, "热", true); }},
        {"t_rec_l.png", 24, 13, [orange](const Sketch& s) { badge(s, orange, "荐", true); }},
        {"i_com.png", 13, 13, [](const Sketch& s) { g::bubble(s, 6.5, 6.5, 11, kCountGrey, 1.1, false); }},
        {"i_eye.png", 13, 13, [](const Sketch& s) { g::eye(s, 6.5, 6.5, 12, kCountGrey, 1.1); }},
        // The article's bottom bar: the count buttons beside the heart of ico_fav.
        {"ico_eye.png", 30, 30, [](const Sketch& s) { g::eye(s, 15, 15, 22, kBarGrey, 1.6); }},
        {"ico_share.png", 30, 30, [](const Sketch& s) { g::share(s, 15, 15, 20, kBarGrey); }},
        {"ico_comment.png", 30, 30,
         [](const Sketch& s) { g::bubble(s, 15, 15.5, 20, kBarGrey, 1.6, false); }},
        // The comment list: praise, head frame, roles.
        {"icon_hand.png", 24, 24,
         [](const Sketch& s) { g::thumbUp(s, 12, 12, 18, hex(0xc5c5c5), 1.4, false); }},
        {"icon_hand_curr.png", 24, 24,
         [](const Sketch& s) { g::thumbUp(s, 12, 12, 18, kNewsRed, 1.4, true); }},
        {"sys_info_headframe.png", 55, 55, headFrame},
        {"sys_info_admin.png", 53, 12, [](const Sketch& s) { role(s, hex(0x3a8ee6), "管理员"); }},
        {"sys_info_sadmin.png", 53, 12, [](const Sketch& s) { role(s, hex(0xf08a1c), "超级管理员"); }},
        // The reply screen's bottom bar, its clear and send buttons.
        {"sys_info_bottombg2.png", 320, 45, bottomBar},
        {"sys_info_clear.png", 22, 22, clearMark},
        {"sys_info_sendon.png", 50, 28, [](const Sketch& s) { sendButton(s, true); }},
        {"sys_info_sendoff.png", 50, 28, [](const Sketch& s) { sendButton(s, false); }},
        {"sys_info_nofav.png", 228, 130, noFavourites},
    };
}

}  // namespace pictures
