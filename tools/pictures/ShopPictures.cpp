/*
 * Paints the pictures of the shop's order and cart screens: word buttons, state stamps, quantity
 * steppers and a placeholder for product pictures. Each helper lays down a rounded or plain
 * rectangle inset from the edges, paints it, and puts words or lines on top, taking its measures
 * from the sketch so that one helper serves several sizes. The table at the end binds file names
 * and sizes to these helpers through small functions, which do their work when a caller runs them
 * on a Sketch.
 */
#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;

// Both colours are built at start-up by hex, which works from its arguments alone, so the order in
// which other files' globals are set up does not matter.
const Rgba kShopRed = hex(0xf53218);
const Rgba kShopGrey = hex(0x9a9a9a);

// A button of the order screens: a rounded face in a colour (or outlined) with its words.
void wordButton(const Sketch& s, Rgba colour, const std::string& words, bool outlined) {
    // Both styles share this path. The outlined one has to fill with preserve, as its stroke needs
    // the path again, while the solid one uses the path up in a single fill.
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 4);
    if (outlined) {
        s.color(kWhite);
        cairo_fill_preserve(s.cr());
        s.stroke(colour, 1);
    } else {
        s.color(colour);
        cairo_fill(s.cr());
    }
    s.text(words, "Bold 13px", outlined ? colour : kWhite, s.width() / 2, s.height() / 2);
}

// The stamp of an order's state: its words in a rounded outline.
void stamp(const Sketch& s, Rgba colour, const std::string& words) {
    // With the path 1 point inside the edge, the 1.2 point line covers 0.4 to 1.6 and is not cut
    // off. Nothing is filled, so the ground behind the picture shows through.
    s.roundedRect(1, 1, s.width() - 2, s.height() - 2, 4);
    s.stroke(colour, 1.2);
    s.text(words, "Bold 12px", colour, s.width() / 2, s.height() / 2);
}

// The round minus and plus of a cart row's quantity.
void stepper(const Sketch& s, bool plus, bool enabled) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 3);
    s.color(hex(0xf7f7f7));
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0xd0d0d0), 1);
    // The enabled flag changes only the colour of the sign; the face and its border stay the same.
    const Rgba c = enabled ? hex(0x555555) : hex(0xc8c8c8);
    const double cx = s.width() / 2, cy = s.height() / 2;
    cairo_move_to(s.cr(), cx - 6, cy);
    cairo_line_to(s.cr(), cx + 6, cy);
    // The minus is the bar already in the path, and the plus adds an upright to it, so one stroke
    // paints both. At 27 x 27 the centre is 13.5 and each bar runs from 7.5 to 19.5, plus 0.9 at
    // each end for the round caps.
    if (plus) {
        cairo_move_to(s.cr(), cx, cy - 6);
        cairo_line_to(s.cr(), cx, cy + 6);
    }
    s.stroke(c, 1.8);
}

// A product picture still loading: a pale ground with a parcel.
void parcel(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.color(hex(0xeeeeec));
    cairo_fill(s.cr());
    // The box is a share of the picture, so it scales with it. At 90 x 90 it is 36 x 28.8 with its
    // corner at (27, 30.6).
    const double w = s.width() * 0.4, h = s.height() * 0.32, x = (s.width() - w) / 2,
                 y = (s.height() - h) / 2;
    cairo_rectangle(s.cr(), x, y, w, h);
    s.stroke(hex(0xc4c4c0), 2);
    // The line down the middle has the same width as the outline, so its round caps end level with
    // the outline's outer edge and do not stick out.
    cairo_move_to(s.cr(), s.width() / 2, y);
    cairo_line_to(s.cr(), s.width() / 2, y + h);
    s.stroke(hex(0xc4c4c0), 2);
}

}  // namespace

// Solid buttons, outlined buttons and stamps differ only in the arguments given here, so a new
// state or action usually needs just another row. Size and words are set independently and nothing
// shrinks text to fit: a longer label needs a wider picture.
std::vector<Picture> shopPictures() {
    return {
        {"btn_11.png", 80, 30, [](const Sketch& s) { wordButton(s, kShopRed, "去结算", false); }},
        {"btn_12.png", 80, 30, [](const Sketch& s) { wordButton(s, kShopRed, "提交订单", false); }},
        {"btn_13.png", 80, 30, [](const Sketch& s) { wordButton(s, kShopRed, "去付款", false); }},
        {"btn_14.png", 80, 30, [](const Sketch& s) { wordButton(s, kShopRed, "确认收货", false); }},
        {"btn_16.png", 60, 30, [](const Sketch& s) { wordButton(s, kShopGrey, "取消订单", true); }},
        {"btn_17.png", 80, 30, [](const Sketch& s) { wordButton(s, kShopGrey, "删除订单", true); }},
        {"btn_19.png", 80, 30, [](const Sketch& s) { wordButton(s, kShopGrey, "查看物流", true); }},
        {"buy_btn_commit.png", 105, 34, [](const Sketch& s) { wordButton(s, hex(0xff8a00), "", false); }},
        {"icon_70.png", 60, 26, [](const Sketch& s) { stamp(s, kShopRed, "待付款"); }},
        {"icon_71.png", 60, 26, [](const Sketch& s) { stamp(s, hex(0xf09a1c), "待确认"); }},
        {"icon_72.png", 60, 26, [](const Sketch& s) { stamp(s, hex(0x2f8fd8), "待发货"); }},
        {"icon_73.png", 60, 26, [](const Sketch& s) { stamp(s, hex(0x2fa35a), "已发货"); }},
        {"icon_74.png", 60, 26, [](const Sketch& s) { stamp(s, hex(0x666666), "已完成"); }},
        {"icon_75.png", 60, 26, [](const Sketch& s) { stamp(s, kShopGrey, "已取消"); }},
        {"icon_84.png", 60, 26, [](const Sketch& s) { stamp(s, hex(0x2f8fd8), "已付款"); }},
        {"icon_43.png", 27, 27, [](const Sketch& s) { stepper(s, false, false); }},
        {"icon_47.png", 27, 27, [](const Sketch& s) { stepper(s, false, true); }},
        {"icon_48.png", 27, 27, [](const Sketch& s) { stepper(s, true, true); }},
        {"bg_num_01.png", 42, 27,
         [](const Sketch& s) {
             // Stroked but not filled, so the inside stays transparent. Height and border colour
             // match the stepper pictures.
             cairo_rectangle(s.cr(), 0.5, 0.5, s.width() - 1, s.height() - 1);
             s.stroke(hex(0xd0d0d0), 1);
         }},
        {"icon_62.png", 80, 30,
         [](const Sketch& s) {
             s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 4);
             s.stroke(hex(0x43b9f6), 1.2);
         }},
        {"defPic.png", 90, 90, parcel},
    };
}

}  // namespace pictures
