/*
 * Builds a table that pairs picture names and sizes with the code that draws them.
 * memberPictures() draws nothing itself; a picture appears when a caller runs an entry's draw
 * function on a Sketch. The helpers lay a cairo path in points, then fill or stroke it, and the
 * order matters: a plain fill uses up the path, while a preserving fill leaves it for the outline
 * that follows. Many helpers use fixed coordinates that match the size in their table entry, so
 * the two have to change together. Shapes from glyphs are called through g::, and the unqualified
 * ones are drawn here.
 */
#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

const Rgba kIcon = hex(0x8a8f96);
// Ends the gradient of btn_bg and starts that of btn_bg_n, so changing it shifts both buttons, as
// well as the active eye.
const Rgba kGreen = hex(0x3f8f5a);
const Rgba kGreenDark = hex(0x2c6a41);

// A button of the member top bar: a white outline with a light fill around a white label; pointed
// on the left for a way back.
void barButton(const Sketch& s, const std::string& label, bool pointed) {
    cairo_t* cr = s.cr();
    // The body is 24 points high whatever the picture's height and is centred in it: a height of
    // 30 gives y0 = 3 and y1 = 27, a height of 26 gives 1 and 25.
    const double w = s.width(), h = s.height(), r = 5, y0 = (h - 24) / 2, y1 = y0 + 24;
    if (pointed) {
        // The outline starts at the tip and runs clockwise. cairo_arc joins the current point to
        // the arc's start with a straight line, so the top and right edges need no calls of their
        // own, and closing the path draws the lower slant back to the tip.
        cairo_move_to(cr, 4, h / 2);
        cairo_line_to(cr, 14, y0 + 0.5);
        cairo_arc(cr, w - 4 - r, y0 + 0.5 + r, r, -M_PI / 2, 0);
        cairo_arc(cr, w - 4 - r, y1 - 0.5 - r, r, 0, M_PI / 2);
        cairo_line_to(cr, 14, y1 - 0.5);
        cairo_close_path(cr);
    } else {
        s.roundedRect(4.5, y0 + 0.5, w - 9, 23, r);
    }
    // The fill has to keep the path, since the outline below is stroked along the same one.
    s.color(hex(0xffffff, 0.18));
    cairo_fill_preserve(cr);
    s.stroke(hex(0xffffff, 0.85), 1);
    // The tip takes up room on the left, so the label moves 4 points right: on a width of 50 it is
    // centred at 29 instead of 25.
    s.text(label, "Bold 12px", kWhite, pointed ? w / 2 + 4 : w / 2, h / 2);
}

// A wide rounded button with a label: filled, or an outline on the dark header.
void headerButton(const Sketch& s, const std::string& label, bool filled) {
    // The radius is half the body's height, which makes the ends full half circles: 90 x 36 gives
    // a body of 88 x 34 with radius 17. The margin of 1 holds the outer half of the 1.5 point
    // outline.
    s.roundedRect(1, 1, s.width() - 2, s.height() - 2, (s.height() - 2) / 2);
    if (filled) {
        s.fillVertical(hex(0x57b26f), kGreenDark, 1, s.height() - 1);
    } else {
        s.color(hex(0xffffff, 0.15));
        cairo_fill_preserve(s.cr());
        s.stroke(kWhite, 1.5);
    }
    s.text(label, "Bold 15px", kWhite, s.width() / 2, s.height() / 2);
}

// A round badge of colour with a white glyph, as the member centre's rows show.
void rowBadge(const Sketch& s, Rgba colour, const std::function<void(double, double)>& glyph) {
    // The disc is laid out for a picture of 30 x 30 and leaves a margin of 1 point. The glyph is
    // called after the fill, so that it lies on top, and gets the disc's centre. The call happens
    // before this function returns, so the glyph may refer to the caller's locals.
    cairo_arc(s.cr(), 15, 15, 14, 0, 2 * M_PI);
    s.color(colour);
    cairo_fill(s.cr());
    glyph(15, 15);
}

// The body spans 1.5 to 15.5 across and 4.5 to 15.5 down. The flap is an open V from the upper
// corners to the middle, stroked separately and left unclosed so that no extra line crosses the
// top.
void envelope(const Sketch& s) {
    cairo_t* cr = s.cr();
    s.roundedRect(1.5, 4.5, 14, 11, 1.5);
    s.stroke(kIcon, 1.4);
    cairo_move_to(cr, 2, 5.5);
    cairo_line_to(cr, 8.5, 11);
    cairo_line_to(cr, 15, 5.5);
    s.stroke(kIcon, 1.4);
}

void phone(const Sketch& s) {
    s.roundedRect(4, 1.5, 9, 17, 2);
    s.stroke(kIcon, 1.4);
    cairo_arc(s.cr(), 8.5, 15.5, 1, 0, 2 * M_PI);
    s.color(kIcon);
    cairo_fill(s.cr());
}

// Walks ten corners in steps of 36 degrees, even ones at the full radius and odd ones at 0.45 of
// it. The start at -90 degrees points up because y grows downwards: with r = 9 the first corner is
// (cx, cy - 9) and the next about (cx + 2.4, cy - 3.3).
void star(const Sketch& s, double cx, double cy, double r, Rgba c) {
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5, radius = i % 2 ? r * 0.45 : r;
        const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        // The first corner must be a move, or the star would be joined to whatever point the path
        // had before.
        i ? cairo_line_to(s.cr(), x, y) : cairo_move_to(s.cr(), x, y);
    }
    cairo_close_path(s.cr());
    s.color(c);
    cairo_fill(s.cr());
}

void bag(const Sketch& s, double cx, double cy, Rgba c) {
    s.roundedRect(cx - 7, cy - 3, 14, 11, 2);
    s.color(c);
    cairo_fill(s.cr());
    // From pi to 2 pi cairo passes through the top, which gives the upper half circle of the
    // handle. The fill above has emptied the path, so no line leads into the arc.
    cairo_arc(s.cr(), cx, cy - 3, 4, M_PI, 2 * M_PI);
    s.stroke(c, 1.6);
}

void bubble(const Sketch& s, double cx, double cy, Rgba c) {
    s.roundedRect(cx - 8, cy - 7, 16, 11, 3);
    s.color(c);
    cairo_fill(s.cr());
    // The tail starts at cy + 3, one point inside the body that ends at cy + 4, so no gap shows
    // between them. The colour set for the body is still the source here.
    cairo_move_to(s.cr(), cx - 4, cy + 3);
    cairo_line_to(s.cr(), cx - 6, cy + 8);
    cairo_line_to(s.cr(), cx + 1, cy + 3);
    cairo_fill(s.cr());
}

void bell(const Sketch& s, double cx, double cy, Rgba c) {
    cairo_t* cr = s.cr();
    cairo_move_to(cr, cx - 7, cy + 5);
    // The two curves mirror each other about cx, so a change to one side needs the same change on
    // the other. Closing the path draws the flat rim at cy + 5, which the clapper's circle touches
    // from below.
    cairo_curve_to(cr, cx - 5, cy + 2, cx - 6, cy - 7, cx, cy - 7);
    cairo_curve_to(cr, cx + 6, cy - 7, cx + 5, cy + 2, cx + 7, cy + 5);
    cairo_close_path(cr);
    s.color(c);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + 7, 2, 0, 2 * M_PI);
    cairo_fill(cr);
}

void eye(const Sketch& s, Rgba c) {
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 2, 12);
    // The control points lie at y 4 and 20, but the lids only reach 6 and 18, three quarters of
    // the way from the corners' y of 12. The pupil of radius 3.2 therefore stays clear of them.
    cairo_curve_to(cr, 7, 4, 17, 4, 22, 12);
    cairo_curve_to(cr, 17, 20, 7, 20, 2, 12);
    cairo_close_path(cr);
    s.stroke(c, 1.6);
    cairo_arc(cr, 12, 12, 3.2, 0, 2 * M_PI);
    s.color(c);
    cairo_fill(cr);
}

void codeButton(const Sketch& s, Rgba top, Rgba bottom) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 4);
    s.fillVertical(top, bottom, 0, s.height());
}

void defaultHead(const Sketch& s) {
    // The smaller half side sets the radius: 61.5 x 62 gives 30.75 - 1 = 29.75. The ring is 2
    // points wide, so its outer half ends exactly at the picture's edge.
    const double cx = s.width() / 2, cy = s.height() / 2, r = std::min(cx, cy) - 1;
    cairo_arc(s.cr(), cx, cy, r, 0, 2 * M_PI);
    s.color(hex(0xe6e8e3));
    cairo_fill_preserve(s.cr());
    s.stroke(kWhite, 2);
    g::user(s, cx, cy + 3, r * 1.25, hex(0xa9b0a6));
}

void warning(const Sketch& s) {
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 15, 4);
    cairo_line_to(cr, 27, 25);
    cairo_line_to(cr, 3, 25);
    cairo_close_path(cr);
    s.color(hex(0xe89a2c));
    cairo_fill(cr);
    // The mark is centred on the triangle's centroid, (4 + 25 + 25) / 3 = 18, rather than on the
    // picture's middle at 15.
    s.text("!", "Bold 14px", kWhite, 15, 18);
}

}  // namespace

std::vector<Picture> memberPictures() {
    // Helpers that need nothing but the Sketch stand in the table directly; the others are wrapped
    // in a lambda that supplies label, colour or place.
    return {
        {"buy_btn_close.png", 50, 30, [](const Sketch& s) { barButton(s, "关闭", false); }},
        {"buy_btn_back.png", 50, 30, [](const Sketch& s) { barButton(s, "返回", true); }},
        {"buy_btn_ok.png", 50, 26, [](const Sketch& s) { barButton(s, "登录", false); }},
        {"buy_btn_next.png", 50, 26, [](const Sketch& s) { barButton(s, "下一步", false); }},
        {"buy_btn_register.png", 50, 26, [](const Sketch& s) { barButton(s, "注册", false); }},
        {"buy_nameitem.png", 17, 20, [](const Sketch& s) { g::user(s, 8.5, 10, 17, kIcon); }},
        {"buy_pswitem.png", 17, 20, [](const Sketch& s) { g::lock(s, 8.5, 10, 17, kIcon); }},
        {"buy_pswitem2.png", 17, 20, [](const Sketch& s) { g::lock(s, 8.5, 10, 17, hex(0xb0b4b9)); }},
        {"buy_emailitem.png", 17, 20, envelope},
        {"icon_userCenter_phoneNum.png", 17, 20, phone},
        {"icon_userCenter_code.png", 17, 20, [](const Sketch& s) { g::shield(s, 8.5, 10, 17, kIcon); }},
        {"p_reg.png", 90, 36, [](const Sketch& s) { headerButton(s, "注册", false); }},
        {"p_login.png", 90, 36, [](const Sketch& s) { headerButton(s, "登录", true); }},
        {"icon_01.png", 30, 30,
         [](const Sketch& s) {
             // The inner lambda borrows s by reference, which holds because rowBadge calls it at
             // once and does not keep it.
             rowBadge(s, hex(0xf08a3c), [&](double x, double y) { bag(s, x, y, kWhite); });
         }},
        {"icon_08.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0x4a9be0), [&](double x, double y) { bubble(s, x, y, kWhite); });
         }},
        {"icon_20.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0xe9b62f), [&](double x, double y) { star(s, x, y, 9, kWhite); });
         }},
        {"icon_81.png", 30, 30,
         [](const Sketch& s) {
             // icon_24 below is drawn with the same colour and bell, so a change meant for both
             // has to be made twice.
             rowBadge(s, hex(0x5bb279), [&](double x, double y) { bell(s, x, y, kWhite); });
         }},
        {"icon_31.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0x8d96a3), [&](double x, double y) { g::gear(s, x, y, 17, kWhite); });
         }},
        {"icon_55.png", 8, 13, [](const Sketch& s) { g::chevron(s, 4, 6.5, 11, hex(0xb5b5b5), 1.6, false); }},
        {"icon_80.png", 61.5, 62, defaultHead},
        {"btn_bg.png", 100, 30, [](const Sketch& s) { codeButton(s, hex(0x57b26f), kGreen); }},
        {"btn_bg_n.png", 100, 30, [](const Sketch& s) { codeButton(s, kGreen, kGreenDark); }},
        {"icon_eye.png", 24, 24, [](const Sketch& s) { eye(s, hex(0xb5b5b5)); }},
        {"icon_eye_active.png", 24, 24, [](const Sketch& s) { eye(s, kGreen); }},
        {"btn_forget_psd.png", 70, 30,
         [](const Sketch& s) { s.text("忘记密码?", "13px", hex(0x3f8f5a), 35, 15); }},
        {"btn_forget_psd_h.png", 70, 30,
         [](const Sketch& s) { s.text("忘记密码?", "13px", hex(0x9cc9a8), 35, 15); }},
        {"icon_22.png", 30, 30, warning},
        // The rows of the profile, the shopping hub and the settings.
        {"icon_02.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0xf08a3c), [&](double x, double y) { g::document(s, x, y, 16, kWhite); });
         }},
        {"icon_09.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0xe0574a), [&](double x, double y) { bag(s, x, y, kWhite); });
         }},
        {"icon_15.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0x4a9be0), [&](double x, double y) { g::clock(s, x, y, 16, kWhite); });
         }},
        {"icon_26.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0x2fb5a8), [&](double x, double y) { bubble(s, x, y, kWhite); });
         }},
        {"icon_32.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0x7a6fd6), [&](double x, double y) { g::globe(s, x, y, 16, kWhite, 1.4); });
         }},
        {"icon_05.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0x4a9be0), [&](double x, double y) { g::user(s, x, y, 16, kWhite); });
         }},
        {"icon_12.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0xf08a3c), [&](double x, double y) { g::lock(s, x, y, 16, kWhite); });
         }},
        {"icon_24.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0x5bb279), [&](double x, double y) { bell(s, x, y, kWhite); });
         }},
        {"icon_35.png", 30, 30,
         [](const Sketch& s) {
             rowBadge(s, hex(0x8d96a3), [&](double x, double y) { g::refresh(s, x, y, 16, kWhite, 1.6); });
         }},
        {"icon_41.png", 30, 30, [](const Sketch& s) { g::arrow(s, 15, 15, 16, kWhite, 2, true); }},
        {"icon_56.png", 8, 13, [](const Sketch& s) { g::chevron(s, 4, 6.5, 11, kWhite, 1.6, false); }},
        {"icon_53.png", 17, 17, [](const Sketch& s) { g::redMark(s, 8.5, 8.5, 8.5); }},
        {"icon_reply_number.png", 14, 12, [](const Sketch& s) { bubble(s, 7, 6, hex(0x1d78c6)); }},
        {"buy_btn_done.png", 50, 26, [](const Sketch& s) { barButton(s, "完成", false); }},
    };
}

}  // namespace pictures
