/*
 * Paints bars, buttons and icons for a text input area with cairo. forumInputPictures returns a
 * list whose entries pair a file name and a size with a painter; building the list calls none of
 * the painters itself. A painter takes its measures from the Sketch it is handed, partly as
 * offsets that suit the size in its entry. Variants of one picture share a painter, and a small
 * lambda supplies the colours or the flag that sets them apart.
 */
#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

// Grey for the _n glyphs and the down chevron; kIconOn below is the blue of the _s glyphs.
const Rgba kIcon = hex(0x7a7c80);
const Rgba kIconOn = hex(0x1a8ff2);

// The hairline is centred at 0.25 with a width of 0.5, so it covers 0 to 0.5 and no part of it is
// cut off by the top edge.
void bar(const Sketch& s, unsigned top, unsigned bottom) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(hex(top), hex(bottom), 0, s.height());
    cairo_move_to(s.cr(), 0, 0.25);
    cairo_line_to(s.cr(), s.width(), 0.25);
    s.stroke(hex(0xc8cacc), 0.5);
}

// The centre is moved down by 1 to balance the hump on top. At 30 by 30 the body spans 9 to 24 and
// the hump 6 to 9, so the whole glyph runs from 6 to 24, evenly about 15.
void camera(const Sketch& s, Rgba c) {
    const double cx = s.width() / 2, cy = s.height() / 2 + 1;
    s.roundedRect(cx - 11, cy - 7, 22, 15, 3);
    s.stroke(c, 1.6);
    s.roundedRect(cx - 4, cy - 10, 8, 3, 1);
    s.color(c);
    cairo_fill(s.cr());
    cairo_arc(s.cr(), cx, cy + 0.5, 4.5, 0, 2 * M_PI);
    s.stroke(c, 1.6);
}

void smiley(const Sketch& s, Rgba c) {
    const double cx = s.width() / 2, cy = s.height() / 2;
    cairo_arc(s.cr(), cx, cy, 11, 0, 2 * M_PI);
    s.stroke(c, 1.6);
    for (double dx : {-4.0, 4.0}) {
        cairo_arc(s.cr(), cx + dx, cy - 3, 1.5, 0, 2 * M_PI);
        s.color(c);
        cairo_fill(s.cr());
    }
    cairo_new_sub_path(s.cr());
    // Angles grow clockwise on screen because y points down, so 0.2 to 0.8 pi is the lower part of
    // the circle, a smile.
    cairo_arc(s.cr(), cx, cy + 1, 6, 0.2 * M_PI, 0.8 * M_PI);
    s.stroke(c, 1.6);
}

// The backspace key: a tag shape with a cross.
void backspace(const Sketch& s, Rgba c) {
    // The x positions are fixed for a picture 32 wide, leaving 4 free on both sides; only the
    // vertical centre follows the sketch.
    cairo_t* cr = s.cr();
    const double cy = s.height() / 2;
    cairo_move_to(cr, 4, cy);
    cairo_line_to(cr, 11, cy - 8);
    cairo_line_to(cr, 28, cy - 8);
    cairo_line_to(cr, 28, cy + 8);
    cairo_line_to(cr, 11, cy + 8);
    cairo_close_path(cr);
    s.stroke(c, 1.6);
    g::cross(s, 19, cy, 8, c, 1.6);
}

void blueButton(const Sketch& s, bool pressed) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 4);
    s.fillVertical(hex(pressed ? 0x1a6fc2 : 0x3aa0ff), hex(pressed ? 0x155ea6 : 0x1a8ff2), 0, s.height());
}

void addPhoto(const Sketch& s, bool pressed) {
    cairo_t* cr = s.cr();
    // The fill keeps the path, so the dashed border runs along the same rectangle.
    s.roundedRect(1, 1, s.width() - 2, s.height() - 2, 4);
    s.color(pressed ? hex(0xe4e6e8) : hex(0xffffff));
    cairo_fill_preserve(cr);
    const double dash[] = {4, 3};
    cairo_set_dash(cr, dash, 2, 0);
    s.stroke(hex(0xabaeb2), 1.2);
    // The dash pattern stays set in the cairo context; without this reset the plus sign would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    const double cx = s.width() / 2, cy = s.height() / 2 - 8;
    cairo_move_to(cr, cx - 12, cy);
    cairo_line_to(cr, cx + 12, cy);
    cairo_move_to(cr, cx, cy - 12);
    cairo_line_to(cr, cx, cy + 12);
    s.stroke(hex(0xabaeb2), 2);
    s.text("添加照片", "12px", hex(0xabaeb2), cx, cy + 30);
}

// Expects a square sketch, as c serves for both axes. At 24 the radius is 10.5 and the white rim
// reaches 11.25, inside the edge at 12.
void removeMark(const Sketch& s) {
    const double c = s.width() / 2;
    cairo_arc(s.cr(), c, c, c - 1.5, 0, 2 * M_PI);
    s.color(hex(0xe0402b));
    cairo_fill_preserve(s.cr());
    s.stroke(kWhite, 1.5);
    g::cross(s, c, c, 9, kWhite, 1.8);
}

// White fading from 0.8 opacity to nothing: towardsRight puts the strong end at the left, so the
// line fades out to the right.
void pageLine(const Sketch& s, bool towardsRight) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, s.width(), 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, towardsRight ? 0.8 : 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, towardsRight ? 0 : 0.8);
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    cairo_set_source(s.cr(), p);
    cairo_fill(s.cr());
    // The context holds its own reference to the pattern, so this gives up only the one from the
    // create call.
    cairo_pattern_destroy(p);
}

void downChevron(const Sketch& s) {
    cairo_t* cr = s.cr();
    const double cx = s.width() / 2, cy = s.height() / 2;
    cairo_move_to(cr, cx - 8, cy - 4);
    cairo_line_to(cr, cx, cy + 4);
    cairo_line_to(cr, cx + 8, cy - 4);
    s.stroke(kIcon, 2);
}

void inputField(const Sketch& s) {
    // The inset of 0.5 keeps the border, 1 wide, wholly inside the picture.
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 5);
    s.color(kWhite);
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0xc8cacc), 1);
}

void shadow(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(hex(0x000000, 0.18), hex(0x000000, 0), 0, s.height());
}

}  // namespace

std::vector<Picture> forumInputPictures() {
    return {
        {"bg_im_chat_face_bar.png", 320, 44, [](const Sketch& s) { bar(s, 0xf7f8fa, 0xe9ebee); }},
        {"bg_pb_bottom_bar.png", 320, 44, [](const Sketch& s) { bar(s, 0xf7f8fa, 0xeceef1); }},
        {"bg_toolbar.png", 320, 44, [](const Sketch& s) { bar(s, 0xfafafa, 0xe6e6e6); }},
        {"bg_pb_bottom_down_shadow.png", 320, 3, shadow},
        {"bottom_bar_input.png", 36, 36, inputField},
        {"btn_posts_camera_n.png", 30, 30, [](const Sketch& s) { camera(s, kIcon); }},
        {"btn_posts_camera_s.png", 30, 30, [](const Sketch& s) { camera(s, kIconOn); }},
        {"btn_posts_emote_n.png", 30, 30, [](const Sketch& s) { smiley(s, kIcon); }},
        {"btn_posts_emote_s.png", 30, 30, [](const Sketch& s) { smiley(s, kIconOn); }},
        {"icon_close_n.png", 32, 32, [](const Sketch& s) { backspace(s, kIcon); }},
        {"icon_close_s.png", 32, 32, [](const Sketch& s) { backspace(s, kIconOn); }},
        {"btn_pb_blue_bar_n.png", 40, 31, [](const Sketch& s) { blueButton(s, false); }},
        {"btn_pb_blue_bar_s.png", 40, 31, [](const Sketch& s) { blueButton(s, true); }},
        {"btn_add_photo_n.png", 84, 124, [](const Sketch& s) { addPhoto(s, false); }},
        {"btn_add_photo_s.png", 84, 124, [](const Sketch& s) { addPhoto(s, true); }},
        {"btn_add_photo_close_n.png", 24, 24, removeMark},
        {"image_page_left.png", 40, 1, [](const Sketch& s) { pageLine(s, false); }},
        {"image_page_right.png", 40, 1, [](const Sketch& s) { pageLine(s, true); }},
        {"tb_btn_inputbar_down.png", 30, 30, downChevron},
    };
}

}  // namespace pictures
