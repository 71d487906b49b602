/*
 * Paints the pictures of a shell: backdrops, bars, buttons, list pieces, tabs and small icons. The
 * helper functions each build a Cairo path on a Sketch, then fill or stroke it, so later steps
 * paint over earlier ones. Most measure from the sketch's width and height, while small fixed
 * icons use literal points. The table at the end pairs a file name and a size in points with a
 * drawing function, and nothing is painted until a caller runs that function on a Sketch of that
 * size.
 */
#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

// The opaque gradient covers the whole surface before the weave goes on top. That matters because
// this backdrop is used for .jpg pictures, and the JPEG writer drops the alpha channel.
void darkBackdrop(const Sketch& s) {
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, s.width(), s.height());
    s.fillVertical(hex(0x2e333b), hex(0x131519), 0, s.height());
    // A faint diagonal weave.
    for (double x = -s.height(); x < s.width(); x += 8) {
        // Each segment climbs from the bottom edge to the top edge at 45 degrees. Starting at
        // -height is what reaches the top left corner: at 320 x 568 the first runs from (-568,
        // 568) to (0, 0), and the last starts at x = 312, which makes 111 segments. They gather in
        // one path until the stroke below.
        cairo_move_to(cr, x, s.height());
        cairo_line_to(cr, x + s.height(), 0);
    }
    s.stroke(hex(0xffffff, 0.018), 1);
}

void bar(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(kShellTop, kShellBottom, 0, s.height());
    // Half a point above the edge keeps the whole 1 point line inside the picture: at height 64 it
    // is centred on 63.5 and covers 63 to 64.
    cairo_move_to(s.cr(), 0, s.height() - 0.5);
    cairo_line_to(s.cr(), s.width(), s.height() - 0.5);
    s.stroke(hex(0x000000, 0.55), 1);
}

// A bar button carrying a word; the back button has a pointed left end.
void barButton(const Sketch& s, const std::string& label, bool pointed) {
    cairo_t* cr = s.cr();
    const double w = s.width(), h = s.height(), r = 5;
    if (pointed) {
        // Clockwise from the tip. cairo_arc draws a line from the current point to its own start,
        // so the top and right edges need no calls of their own, and closing the path draws the
        // lower slant back to the tip. At 48 x 30 the tip is (1, 15) and the arcs are centred on
        // (42, 6) and (42, 24).
        cairo_move_to(cr, 1, h / 2);
        cairo_line_to(cr, 12, 1);
        cairo_arc(cr, w - 1 - r, 1 + r, r, -M_PI / 2, 0);
        cairo_arc(cr, w - 1 - r, h - 1 - r, r, 0, M_PI / 2);
        cairo_line_to(cr, 12, h - 1);
        cairo_close_path(cr);
    } else {
        s.roundedRect(0.5, 0.5, w - 1, h - 1, r);
    }
    // The last argument keeps the path alive after the fill; without it the stroke below would
    // have nothing to outline.
    s.fillVertical(hex(0x5a616c), hex(0x2d3138), 0, h, true);
    s.stroke(hex(0x000000, 0.5), 1);
    // The point takes room on the left, so the word moves 4 points right: at width 48 it is
    // centred on 28 instead of 24.
    s.text(label, "Bold 13px", kWhite, pointed ? w / 2 + 4 : w / 2, h / 2);
}

// A piece of a grouped list: corners is the mask of round corners (see Sketch::roundedRect).
void rowPiece(const Sketch& s, unsigned corners, bool highlighted) {
    // The half point inset leaves room for the 1 point outline: at 300 wide the path runs from 0.5
    // to 299.5 and the stroke covers 0 to 300. A mask of 0 gives four square corners.
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 8, corners);
    if (highlighted)
        s.fillVertical(hex(0x3f74a8), hex(0x2d5986), 0, s.height(), true);
    else
        s.fillVertical(hex(0x343941), hex(0x2b2f36), 0, s.height(), true);
    s.stroke(hex(0x4a5059), 1);
}

// A dark row directly above a faint light one gives an engraved look. The two rows take y = 0 to
// 2, so the picture has to be 2 points high.
void cellLine(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), 1);
    cairo_set_source_rgba(s.cr(), 0, 0, 0, 0.45);
    cairo_fill(s.cr());
    cairo_rectangle(s.cr(), 0, 1, s.width(), 1);
    cairo_set_source_rgba(s.cr(), 1, 1, 1, 0.07);
    cairo_fill(s.cr());
}

// The first-start hint that points at the floating more button (at 252, 42 in the picture).
void moreHelp(const Sketch& s) {
    cairo_t* cr = s.cr();
    // The box spans 8 to 204 across and 32 to 70 down, so the text below is centred on its middle,
    // (106, 51). Move the two together.
    s.roundedRect(8, 32, 196, 38, 8);
    s.color(hex(0xffffff, 0.95));
    cairo_fill(cr);
    s.text("点这里打开更多功能", "15px", hex(0x23272e), 106, 51);
    cairo_move_to(cr, 206, 51);
    cairo_curve_to(cr, 220, 51, 226, 46, 232, 44);
    s.stroke(kWhite, 2.2);
    g::triangle(s, 233, 43.5, 8, kWhite, false);
    // The dash pattern is context state and would apply to every later stroke, hence the reset
    // after the circle. The round line caps set by Sketch add 0.75 at each dash end, so the 3
    // point gaps show as about 1.5.
    std::vector<double> dash{3, 3};
    cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), 0);
    cairo_arc(cr, 252, 42, 20, 0, 2 * M_PI);
    s.stroke(kWhite, 1.5);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void moveButton(const Sketch& s) {
    cairo_arc(s.cr(), 18, 18, 16, 0, 2 * M_PI);
    cairo_set_source_rgba(s.cr(), 0.1, 0.11, 0.13, 0.75);
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0xffffff, 0.9), 2);
    s.color(kWhite);
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, giving centres at 13.5 and 22.5, evenly placed
        // around the button's centre at 18. Filling inside the loop clears the path each time;
        // otherwise a line would join one arc to the next.
        cairo_arc(s.cr(), 13.5 + (i % 2) * 9, 13.5 + (i / 2) * 9, 2.4, 0, 2 * M_PI);
        cairo_fill(s.cr());
    }
}

void recommendTab(const Sketch& s) {
    // Mask 2 | 4 rounds the right side only. The path starts at x = 0 without an inset, so half of
    // the outline's left edge falls outside the picture and the tab sits flush there.
    s.roundedRect(0, 0.5, s.width() - 0.5, s.height() - 1, 8, 2 | 4);
    s.fillVertical(hex(0xff9a45), hex(0xe4521b), 0, s.height(), true);
    s.stroke(hex(0xffffff, 0.7), 1);
    const char* words[] = {"精", "品", "推", "荐"};
    // The words are set one below another by separate calls. Their centres run 12.5, 29.8, 47.1
    // and 64.4, which leaves nearly equal margins in a height of 77.
    for (int i = 0; i < 4; ++i) s.text(words[i], "Bold 13px", kWhite, 13, 12.5 + i * 17.3);
}

void passwordBox(const Sketch& s) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 6);
    s.color(hex(0xf7f8fa));
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0xaab0b8), 1);
    // Four places, one per digit, split halfway between the dots (centred at 31.5, 102.5, 172.5, 243.5).
    for (double x : {67.0, 137.5, 208.0}) {
        // Rounding and then adding 0.5 makes each 1 point line cover whole points: 137.5 rounds to
        // 138, so the line is centred on 138.5 and covers 138 to 139.
        cairo_move_to(s.cr(), std::round(x) + 0.5, 1);
        cairo_line_to(s.cr(), std::round(x) + 0.5, s.height() - 1);
    }
    s.stroke(hex(0xd3d7dd), 1);
}

void pageTab(const Sketch& s) {
    // Only the bottom corners are round, so the tab can hang from an edge above it. No outline is
    // stroked, so the path needs no inset.
    s.roundedRect(0, 0, s.width(), s.height(), 6, 4 | 8);
    cairo_set_source_rgba(s.cr(), 0.1, 0.11, 0.13, 0.75);
    cairo_fill(s.cr());
    cairo_move_to(s.cr(), 16, 5);
    cairo_line_to(s.cr(), 22, 10);
    cairo_line_to(s.cr(), 28, 5);
    s.stroke(kWhite, 1.8);
}

void dot(const Sketch& s, double alpha) {
    // Centre and radius of 2.5 make the dot exactly fill a 5 x 5 picture.
    cairo_arc(s.cr(), 2.5, 2.5, 2.5, 0, 2 * M_PI);
    cairo_set_source_rgba(s.cr(), 1, 1, 1, alpha);
    cairo_fill(s.cr());
}

}  // namespace

// Sizes are in points, and the written file has twice as many pixels each way. The extension
// matters too, since main picks the JPEG writer for .jpg and PNG for other names. The list pieces
// differ by mask: 15 stands alone, 1 | 2 opens a group, 0 continues it and 4 | 8 closes it, so
// stacked pieces read as one rounded block.
std::vector<Picture> shellPictures() {
    // Captured by value below because the drawing functions run after this function has returned;
    // a reference would dangle.
    const Rgba dim = hex(0xffffff, 0.3);
    return {
        {"sys_more_bg.jpg", 320, 568, darkBackdrop},
        {"sys_pass_bg.jpg", 320, 568, darkBackdrop},
        {"sys_more_topbg.png", 320, 64, bar},
        {"buy_topmenubg.png", 320, 64, bar},
        {"sys_more_close.png", 48, 30, [](const Sketch& s) { barButton(s, "关闭", false); }},
        {"sys_more_back.png", 48, 30, [](const Sketch& s) { barButton(s, "返回", true); }},
        {"sys_more_cell1.png", 20, 20, [](const Sketch& s) { g::document(s, 10, 10, 18, kShellText); }},
        {"sys_more_cell2.png", 20, 20, [](const Sketch& s) { g::info(s, 10, 10, 19, kShellText); }},
        {"sys_more_cell3.png", 20, 20, [](const Sketch& s) { g::shield(s, 10, 10, 18, kShellText); }},
        {"sys_more_cell5.png", 20, 20, [](const Sketch& s) { g::share(s, 10, 10, 18, kShellText); }},
        {"sys_more_cellline.png", 300, 2, cellLine},
        {"sys_more_single.png", 300, 44, [](const Sketch& s) { rowPiece(s, 15, false); }},
        {"sys_more_singlehigh.png", 300, 44, [](const Sketch& s) { rowPiece(s, 15, true); }},
        {"sys_more_top.png", 300, 44, [](const Sketch& s) { rowPiece(s, 1 | 2, false); }},
        {"sys_more_tophigh.png", 300, 44, [](const Sketch& s) { rowPiece(s, 1 | 2, true); }},
        {"sys_more_middle.png", 300, 50, [](const Sketch& s) { rowPiece(s, 0, false); }},
        {"sys_more_middlehigh.png", 300, 50, [](const Sketch& s) { rowPiece(s, 0, true); }},
        {"sys_more_bottom.png", 300, 44, [](const Sketch& s) { rowPiece(s, 4 | 8, false); }},
        {"sys_more_bottomhigh.png", 300, 44, [](const Sketch& s) { rowPiece(s, 4 | 8, true); }},
        {"sys_more_help.png", 274, 80, moreHelp},
        {"sys_more_move.png", 36, 36, moveButton},
        {"sys_rec_recbtn.png", 28, 77, recommendTab},
        {"sys_rec_reclabel.png", 24, 24,
         [](const Sketch& s) {
             cairo_arc(s.cr(), 12, 12, 10, 0, 2 * M_PI);
             s.color(hex(0xff3b30));
             cairo_fill_preserve(s.cr());
             s.stroke(kWhite, 1.5);
         }},
        {"sys_pass_input.png", 275, 53, passwordBox},
        {"sys_pass_dot.png", 18, 18,
         [](const Sketch& s) {
             cairo_arc(s.cr(), 9, 9, 7, 0, 2 * M_PI);
             s.color(hex(0x22262c));
             cairo_fill(s.cr());
         }},
        {"sys_pass_wrong.png", 120, 30,
         [](const Sketch& s) {
             // A radius of half the height turns both ends into half circles.
             s.roundedRect(0, 0, 120, 30, 15);
             s.color(hex(0xd93b30, 0.92));
             cairo_fill(s.cr());
         }},
        {"sys_push_pre.png", 21, 24, [](const Sketch& s) { g::chevron(s, 10.5, 12, 16, kWhite, 2.6, true); }},
        {"sys_push_preno.png", 21, 24,
         [dim](const Sketch& s) { g::chevron(s, 10.5, 12, 16, dim, 2.6, true); }},
        {"sys_push_next.png", 21, 24,
         [](const Sketch& s) { g::chevron(s, 10.5, 12, 16, kWhite, 2.6, false); }},
        {"sys_push_nextno.png", 21, 24,
         [dim](const Sketch& s) { g::chevron(s, 10.5, 12, 16, dim, 2.6, false); }},
        {"sys_push_reload.png", 21, 24, [](const Sketch& s) { g::refresh(s, 10.5, 12, 15, kWhite, 2.2); }},
        {"sys_push_website.png", 44, 15, pageTab},
        {"sys_search_backicon.png", 20, 18,
         [](const Sketch& s) { g::arrow(s, 10, 9, 16, kWhite, 2.2, true); }},
        {"sys_btn_browser.png", 36, 36,
         [](const Sketch& s) {
             cairo_arc(s.cr(), 18, 18, 16, 0, 2 * M_PI);
             s.color(hex(0x2f86d6));
             cairo_fill(s.cr());
             // Drawn after the disc is filled, or the disc would cover it.
             g::globe(s, 18, 18, 20, kWhite, 1.6);
         }},
        {"sys_dotno.png", 5, 5, [](const Sketch& s) { dot(s, 0.5); }},
        {"sys_dotyes.png", 5, 5, [](const Sketch& s) { dot(s, 1); }},
    };
}

}  // namespace pictures
