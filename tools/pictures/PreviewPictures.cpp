/*
 * Builds the list of pictures for the preview, order, login and scanning screens, each entry
 * carrying a name, a size in points and a function that draws it later on a Sketch. Drawing goes
 * from back to front, body first, then edge, symbol and words, because later steps paint over
 * earlier ones. The helpers share the Sketch's cairo context, so the source colour, fill rule and
 * line cap carry over from one call to the next until they are set again. Helpers that read the
 * Sketch's width and height fit several sizes; those with fixed coordinates match the size in
 * their entry and must change with it.
 */
#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

// Lays a soft light over what is already drawn. Both stops have the same colour and only the alpha
// falls, from c.a at the centre to 0 at the radius. The paint covers the whole picture, but beyond
// the radius the last, transparent stop goes on and changes nothing. It also leaves this gradient
// as the source, so callers have to set their colour afterwards.
void radialGlow(const Sketch& s, double cx, double cy, double radius, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(s.cr(), p);
    cairo_paint(s.cr());
    // The context holds its own reference to its source, so this gives up only the one made here.
    cairo_pattern_destroy(p);
}

void backdrop(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(hex(0x0f3a66), hex(0x061427), 0, s.height());
    // The glows follow the picture's size: at 320 x 568 the large one is centred near (160, 239)
    // with a radius of about 312, and the small one at (288, 0) with a radius of 256.
    radialGlow(s, s.width() / 2, s.height() * 0.42, s.height() * 0.55, hex(0x2a7fc0, 0.45));
    radialGlow(s, s.width() * 0.9, 0, s.width() * 0.8, hex(0x3aa6e0, 0.18));
    // Each row is centre x, centre y and radius, in fixed points for a picture of 320 x 568. The
    // circles run past the sides and are cut off there, leaving arcs at the upper right and lower
    // left.
    const double rings[][3] = {{290, 90, 120}, {290, 90, 175}, {10, 520, 150}, {10, 520, 210}};
    for (const auto& r : rings) {
        cairo_arc(s.cr(), r[0], r[1], r[2], 0, 2 * M_PI);
        s.stroke(hex(0xffffff, 0.05), 1);
    }
}

void topBar(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(hex(0x1a568a), hex(0x0e3960), 0, s.height());
}

void topLine(const Sketch& s) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, s.width(), 0);
    // The accent colour is faint at both ends and strongest in the middle. The line's thickness is
    // simply the picture's height, since the paint fills all of it.
    cairo_pattern_add_color_stop_rgba(p, 0, kAccent.r, kAccent.g, kAccent.b, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, kAccent.r, kAccent.g, kAccent.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, kAccent.r, kAccent.g, kAccent.b, 0.1);
    cairo_set_source(s.cr(), p);
    cairo_paint(s.cr());
    cairo_pattern_destroy(p);
}

void shadow(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    // Black fades from 35 percent to nothing over the full height, so the same helper serves the
    // shadows of 10 and of 7 points.
    s.fillVertical(hex(0x000000, 0.35), hex(0x000000, 0), 0, s.height());
}

// A card or panel of the preview screens: a faint glass pane with a thin light edge.
void pane(const Sketch& s, double radius) {
    // The half point inset keeps the one-point edge wholly inside the picture, as half of a stroke
    // falls outside its path.
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, radius);
    // The final true keeps the path after the fill; without it the stroke below would have nothing
    // to follow.
    s.fillVertical(hex(0xffffff, 0.15), hex(0xffffff, 0.06), 0, s.height(), true);
    s.stroke(kEdge, 1);
}

// The pane of cards and grouped rows: a lighter blue glass than the panes above, on which the
// dark teal of values reads as well as white titles do.
void rowPane(const Sketch& s) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 8);
    s.fillVertical(hex(0x9cb8cf, 0.92), hex(0x8aa9c2, 0.92), 0, s.height(), true);
    s.stroke(kEdge, 1);
}

void cellBackdrop(const Sketch& s) {
    pane(s, 8);
    cairo_move_to(s.cr(), 12, 58.5);
    cairo_line_to(s.cr(), s.width() - 12, 58.5);
    // Rounding and then adding a half makes the one-point line fill a whole column: a width of 309
    // gives 154.5, rounded to 155, so the line stands at 155.5. The 58.5 of the horizontal line
    // serves the same end. Both lines are separate pieces of one path and share the stroke below.
    cairo_move_to(s.cr(), std::round(s.width() / 2) + 0.5, 65);
    cairo_line_to(s.cr(), std::round(s.width() / 2) + 0.5, 93);
    s.stroke(hex(0xffffff, 0.14), 1);
}

// A round button of an app row: a glass disc with a white symbol; the "new" ones carry a red mark.
void rowButton(const Sketch& s, bool manage, bool isNew) {
    cairo_arc(s.cr(), 18, 18, 16, 0, 2 * M_PI);
    cairo_set_source_rgba(s.cr(), 1, 1, 1, 0.14);
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0x8fd8ff, 0.85), 1.5);
    // The gear sits on the disc's centre, while the triangle is set 1.5 points to the right of it.
    if (manage)
        g::gear(s, 18, 18, 17, kWhite);
    else
        g::triangle(s, 19.5, 18, 13, kWhite, false);
    // Drawn last so that it covers the ring. Its centre is about 17 points from the disc's centre,
    // just outside the ring's radius of 16, and it spans 26 to 34 across, still within the 36
    // point picture.
    if (isNew) g::redMark(s, 30, 6, 4);
}

void defaultIcon(const Sketch& s) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(hex(0x45b4f2), hex(0x1a5eae), 0, s.height());
    radialGlow(s, 12, 6, 40, hex(0xffffff, 0.25));
    // Two tiles and their gap are centred in the 57 point square: (57 - 24 - 5) / 2 = 14, so tiles
    // start at 14 and at 31. The picture is square, which is why x0 also serves as the top offset.
    const double side = 12, gap = 5, x0 = (57 - 2 * side - gap) / 2;
    // Has to follow radialGlow, which leaves its gradient as the source. One call is enough for
    // the loop, as filling does not change the source.
    s.color(kWhite);
    for (int i = 0; i < 3; ++i) {
        // The remainder picks the column and the quotient the row: i = 0, 1, 2 give (14, 14), (31,
        // 14) and (14, 31). The fourth cell stays free for the circle.
        s.roundedRect(x0 + (i % 2) * (side + gap), x0 + (i / 2) * (side + gap), side, side, 3);
        cairo_fill(s.cr());
    }
    // The centre of the free cell is 14 + 18 + 5 = 37 both ways, and the radius of 6 makes the
    // circle as wide as a tile.
    cairo_arc(s.cr(), x0 + side * 1.5 + gap, x0 + side * 1.5 + gap, side / 2, 0, 2 * M_PI);
    s.color(hex(0xffd24a));
    cairo_fill(s.cr());
}

void vipBadge(const Sketch& s) {
    s.roundedRect(0, 0, 21, 13, 3.5);
    s.fillVertical(hex(0xffcf40), hex(0xf08400), 0, 13);
    s.text("VIP", "Bold 9px", kWhite, 10.5, 6.5);
}

void track(const Sketch& s) {
    // The radius is half the body's height, so the ends are half circles: 17 points give a body of
    // 16 and a radius of 8.
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, (s.height() - 1) / 2);
    cairo_set_source_rgba(s.cr(), 0, 0, 0, 0.35);
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0xffffff, 0.3), 1);
}

void trackFill(const Sketch& s) {
    s.roundedRect(0, 0, s.width(), s.height(), s.height() / 2);
    s.fillVertical(hex(0x7fe3ff), hex(0x1e8fe0), 0, s.height());
    // A pale strip near the top gives the bar its gloss. It must come after the gradient, and it
    // stops 4 points short of each end to stay within the rounded shape.
    s.roundedRect(4, 2, s.width() - 8, 5, 2.5);
    cairo_set_source_rgba(s.cr(), 1, 1, 1, 0.3);
    cairo_fill(s.cr());
}

void swipeHint(const Sketch& s) {
    cairo_t* cr = s.cr();
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 26 + i * 4, 13 + i * 7);
        cairo_line_to(cr, 40 + i * 4, 13 + i * 7);
        // Each line is stroked inside the loop because its opacity differs: 0.3, 0.5 and 0.7 from
        // top to bottom, while the lines step 4 points right and 7 down.
        s.stroke(hex(0xd9f5ff, 0.3 + 0.2 * i), 2);
    }
    g::arrow(s, 90, 20, 70, hex(0xd9f5ff, 0.95), 3, false);
    s.text("向右滑动返回应用列表", "12px", hex(0xd9f5ff, 0.9), 82.5, 47);
}

// The loading screens' logo: the app tile over the name.
void loadingLogo(const Sketch& s) {
    // The tile and both texts are centred on x = 66, half of the picture's 132 points. The
    // gradient's limits, 2 and 36, are the tile's own top and bottom and move with it.
    s.roundedRect(49, 2, 34, 34, 8.5);
    s.fillVertical(hex(0x4fc0f8), hex(0x1b6fc0), 2, 36, true);
    s.stroke(hex(0xffffff, 0.6), 1.2);
    s.text("L", "Bold 22px", kWhite, 66, 19);
    s.text("Lumora助手", "Bold 17px", kWhite, 66, 55);
}

void loginLogo(const Sketch& s) {
    s.roundedRect(20, 5, 44, 44, 11);
    s.fillVertical(hex(0x4fc0f8), hex(0x1b6fc0), 5, 49, true);
    s.stroke(hex(0xffffff, 0.6), 1.5);
    s.text("L", "Bold 30px", kWhite, 42, 27);
    // With the final true the text starts at x instead of being centred on it, so the words begin
    // 12 points right of the tile, whose right edge is at 64.
    s.text("Lumora助手", "Bold 26px", kWhite, 76, 20, true);
    s.text("手机应用实时预览", "12px", kPale, 77, 43, true);
}

void loginPanel(const Sketch& s) {
    pane(s, 12);
    // The values are the vertical centres of the two input boxes, each 34 points high: 24.5 to
    // 58.5 and 62.5 to 96.5, which leaves 4 points between them. The symbols below are placed by
    // hand and have to follow if these move.
    for (double cy : {41.5, 79.5}) {
        s.roundedRect(20, cy - 17, 270, 34, 6);
        cairo_set_source_rgba(s.cr(), 0, 0, 0, 0.28);
        cairo_fill_preserve(s.cr());
        s.stroke(hex(0xffffff, 0.22), 1);
    }
    g::user(s, 40, 41.5, 15, kPale);
    g::lock(s, 40, 80.5, 15, kPale);
    cairo_move_to(s.cr(), 30, 160.5);
    cairo_line_to(s.cr(), 280, 160.5);
    s.stroke(hex(0xffffff, 0.14), 1);
}

// A filled pill button with its label; a symbol before the label when one is given.
void pill(const Sketch& s, Rgba top, Rgba bottom, const std::string& label,
          const std::function<void(double cx, double cy)>& symbol) {
    // Pictures higher than 36 points keep a margin of 3 around the pill, lower ones are filled to
    // the edge: 38 gives a body of 32, while 24, 26 and 34 are used in full. A new height near 36
    // may therefore change the look by this step.
    const double inset = s.height() > 36 ? 3 : 0, h = s.height() - 2 * inset;
    s.roundedRect(inset, inset, s.width() - 2 * inset, h, h / 2);
    s.fillVertical(top, bottom, inset, inset + h);
    // The gloss is a smaller pill over the upper part: a body of 34 points gets a strip 13.6 high
    // with a radius of 6.8, starting 2 points below the body's top.
    s.roundedRect(inset + 6, inset + 2, s.width() - 2 * inset - 12, h * 0.4, h * 0.2);
    cairo_set_source_rgba(s.cr(), 1, 1, 1, 0.18);
    cairo_fill(s.cr());
    const double cy = s.height() / 2;
    // Entries without a symbol pass nullptr, which makes an empty function that tests false here.
    // With a symbol the label is moved 10 points right and set smaller: on 117 x 40 the symbol is
    // centred at 25 and the label at 68.5.
    if (symbol) {
        symbol(inset + 22, cy);
        s.text(label, "Bold 15px", kWhite, s.width() / 2 + 10, cy);
    } else {
        s.text(label, "Bold 16px", kWhite, s.width() / 2, cy);
    }
}

// The camera overlay: a dim mask with a clear square window, its corners marked.
void scanFrame(const Sketch& s, double windowTop) {
    cairo_t* cr = s.cr();
    // The window has a fixed side and is centred across: a width of 320 gives x = 50. Only its top
    // varies, so one helper serves both overlay heights.
    const double side = 220, x = (s.width() - side) / 2, y = windowTop;
    cairo_rectangle(cr, 0, 0, s.width(), s.height());
    cairo_rectangle(cr, x, y, side, side);
    // Under this rule the window, which lies inside both rectangles, counts twice and stays clear.
    // Under the winding rule it would be dimmed too, as both rectangles run the same way round.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0.02, 0.07, 0.14, 0.6);
    cairo_fill(cr);
    // The fill rule is state of the context, so the usual one is put back before anything else is
    // filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, x + 0.5, y + 0.5, side - 1, side - 1);
    s.stroke(hex(0xffffff, 0.35), 1);
    const double len = 22, w = 4;
    // Each row holds a corner of the window and the signs that point from it into the window, so
    // one piece of code draws all four marks.
    const double corners[4][4] = {
        {x, y, 1, 1}, {x + side, y, -1, 1}, {x, y + side, 1, -1}, {x + side, y + side, -1, -1}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (const auto& c : corners) {
        // Moving the path inwards by half the line width puts the mark's outer side on the
        // window's edge. With a top of 60 the bottom right corner (270, 280) gives (268, 278),
        // with arms to y = 256 and to x = 246.
        const double px = c[0] + c[2] * w / 2, py = c[1] + c[3] * w / 2;
        cairo_move_to(cr, px, py + c[3] * len);
        cairo_line_to(cr, px, py);
        cairo_line_to(cr, px + c[2] * len, py);
    }
    s.stroke(kAccent, w);
    // The square cap was wanted for the corner marks alone and would otherwise stay in force for
    // later strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The scan line lies a little above the window's middle: for a top of 60 it is at 60 + 99 =
    // 159. The gradient fades it out towards both sides.
    const double lineY = y + side * 0.45;
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + side, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, kAccent.r, kAccent.g, kAccent.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, kAccent.r, kAccent.g, kAccent.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, kAccent.r, kAccent.g, kAccent.b, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x + 10, lineY - 1, side - 20, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    s.text("将二维码放入框内,即可自动扫描", "14px", hex(0xffffff, 0.9), s.width() / 2, y + side + 28);
}

void dialogBackground(const Sketch& s) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 10);
    s.fillVertical(hex(0x1d5688), hex(0x0b2a4b), 0, s.height(), true);
    s.stroke(hex(0x5fb8ea, 0.7), 1);
    // The value 1 | 2 rounds just the two top corners, so the title band ends straight at y = 44,
    // where the dividing line follows at 44.5. Its radius is 9.5 because it lies half a point
    // inside the dialog's edge of radius 10.
    s.roundedRect(1, 1, s.width() - 2, 43, 9.5, 1 | 2);
    cairo_set_source_rgba(s.cr(), 1, 1, 1, 0.08);
    cairo_fill(s.cr());
    cairo_move_to(s.cr(), 1, 44.5);
    cairo_line_to(s.cr(), s.width() - 1, 44.5);
    s.stroke(hex(0x5fb8ea, 0.45), 1);
}

// A bar button of the hover bar over a previewed app: a dark pill with a symbol and a word.
void hoverButton(const Sketch& s, const std::string& label, bool refresh) {
    // The pill follows the picture's size, but the symbol and the label below use fixed places
    // that suit 105 x 44, where the middle is at y = 22.
    s.roundedRect(6, 5, s.width() - 12, s.height() - 10, (s.height() - 10) / 2);
    cairo_set_source_rgba(s.cr(), 0.03, 0.1, 0.2, 0.8);
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0x8fd8ff, 0.7), 1);
    if (refresh)
        g::refresh(s, 32, 22, 14, kWhite, 2);
    else
        g::chevron(s, 31, 22, 14, kWhite, 2.4, true);
    s.text(label, "Bold 15px", kWhite, 64, 22);
}

// The More screen: logo, row arrows, the new-version mark, the push switch, the user's picture.
void moreLogo(const Sketch& s) {
    // The glow paints over the whole picture, so it has to come before the tile and the words, or
    // it would tint them.
    radialGlow(s, 94, 46, 70, hex(0x3aa6e0, 0.3));
    s.roundedRect(66, 8, 56, 56, 14);
    s.fillVertical(hex(0x4fc0f8), hex(0x1b6fc0), 8, 64, true);
    s.stroke(hex(0xffffff, 0.6), 1.5);
    s.text("L", "Bold 36px", kWhite, 94, 36);
    s.text("Lumora助手", "Bold 22px", kWhite, 94, 86);
    s.text("手机应用实时预览", "12px", kPale, 94, 107);
}

void rowArrow(const Sketch& s) {
    // Five entries share this arrow, the scan history's and the four moreright ones, so a change
    // here shows in all of them.
    g::chevron(s, 18, 18, 12, kPale, 2, false);
}

void newMark(const Sketch& s) {
    s.roundedRect(0, 0, s.width(), s.height(), s.height() / 2);
    s.fillVertical(hex(0xff6a5c), hex(0xd92b1f), 0, s.height());
    s.text("NEW", "Bold 9px", kWhite, s.width() / 2, s.height() / 2);
}

// A toggle of 36 x 20 in the middle: a lit track with the knob at the right when on, a dark one
// with the knob at the left when off.
void pushSwitch(const Sketch& s, bool on) {
    // Centres the track: 39 x 36 gives x = 1.5 and y = 8. The numbers in the calls below are
    // offsets from this corner.
    const double x = (s.width() - 36) / 2, y = (s.height() - 20) / 2;
    s.roundedRect(x, y, 36, 20, 10);
    // Both branches keep the path, because the edge after them is stroked along the same track.
    if (on)
        s.fillVertical(hex(0x5cc8ff), hex(0x1c7fd6), y, y + 20, true);
    else
        s.fillVertical(hex(0x000000, 0.45), hex(0x000000, 0.3), y, y + 20, true);
    s.stroke(hex(0xffffff, on ? 0.5 : 0.3), 1);
    // The knob's centre is 10 points from the end it rests at, so with a radius of 8 it leaves 2
    // points of track around it: on 39 x 36 it stands at x = 27.5 when on and at 11.5 when off.
    cairo_arc(s.cr(), on ? x + 26 : x + 10, y + 10, 8, 0, 2 * M_PI);
    s.color(on ? kWhite : hex(0xb8c8d8));
    cairo_fill(s.cr());
}

void lineH(const Sketch& s) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, s.width(), 0);
    // White rises from 2 percent at the ends to 22 percent in the middle, so the divider seems to
    // fade out before the sides.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.02);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.02);
    cairo_set_source(s.cr(), p);
    cairo_paint(s.cr());
    cairo_pattern_destroy(p);
}

void headDefault(const Sketch& s) {
    // The disc fills the 32 points completely, the same size as headMask, whose hole has a radius
    // of 15.5 around the same centre.
    cairo_arc(s.cr(), 16, 16, 16, 0, 2 * M_PI);
    s.fillVertical(hex(0x45b4f2), hex(0x1a5eae), 0, 32);
    g::user(s, 16, 17, 20, kWhite);
}

// A round frame: the corners hide the square picture under it, a light ring edges the circle.
void headMask(const Sketch& s) {
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, 32, 32);
    // cairo_arc adds a line from the rectangle's corner to the circle's start. The fill closes the
    // path back along that same line, so it encloses no area and leaves no trace.
    cairo_arc(cr, 16, 16, 15.5, 0, 2 * M_PI);
    // The circle lies inside the rectangle and so counts twice, which leaves it clear and paints
    // only the corners. Their colour is opaque and has to match the ground on which the frame is
    // shown.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    s.color(hex(0x22405e));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A width of 1.5 at radius 15 covers 14.25 to 15.75, which hides the hole's rim at 15.5.
    cairo_arc(cr, 16, 16, 15, 0, 2 * M_PI);
    s.stroke(hex(0x8fd8ff, 0.85), 1.5);
}

// A status badge of an order row: a coloured pill with the status's word.
void statusBadge(const Sketch& s, const std::string& word, Rgba top, Rgba bottom) {
    // Fits the words by a fixed size of picture, not by their length: 39 x 20 gives a pill with a
    // radius of 9.5, and a longer word would need a wider entry.
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, (s.height() - 1) / 2);
    s.fillVertical(top, bottom, 0, s.height(), true);
    s.stroke(hex(0xffffff, 0.5), 1);
    s.text(word, "Bold 10px", kWhite, s.width() / 2, s.height() / 2);
}

// The header of the order groups: an accent band with round top corners.
void orderHeader(const Sketch& s) {
    // The lower corners stay square, so that a body placed directly beneath joins without notches.
    s.roundedRect(0, 0, s.width(), s.height(), 6, 1 | 2);
    s.fillVertical(hex(0x3aa6e0, 0.85), hex(0x1c6fb4, 0.85), 0, s.height());
    // A filled rectangle one point high, from 39 to 40 in a picture of 40, makes the light line
    // along the bottom and needs no half point offset as a stroke would.
    cairo_rectangle(s.cr(), 0, s.height() - 1, s.width(), 1);
    cairo_set_source_rgba(s.cr(), 1, 1, 1, 0.3);
    cairo_fill(s.cr());
}

}  // namespace

std::vector<Picture> previewPictures() {
    // The lambdas below capture these by value because they are run after this function has
    // returned; references to them would dangle.
    const Rgba green0 = hex(0x4fdaa2), green1 = hex(0x17956a);
    return {
        {"sys_pre_bg.jpg", 320, 568, backdrop},
        {"sys_pre_topbg.png", 320, 64, topBar},
        {"sys_pre_topline.png", 320, 1, topLine},
        {"sys_pre_topshadow.png", 320, 10, shadow},
        {"sys_pre_back.png", 45, 45, [](const Sketch& s) { g::chevron(s, 21, 22.5, 18, kWhite, 2.6, true); }},
        {"sys_pre_history.png", 45, 45, [](const Sketch& s) { g::clock(s, 22.5, 22.5, 20, kWhite); }},
        // The order screen's action bar and its logistics button.
        {"sys_pre_ship.png", 84, 38,
         [](const Sketch& s) { pill(s, kButtonTop, kButtonBottom, "发 货", nullptr); }},
        {"sys_pre_confirmorder.png", 84, 38,
         [green0, green1](const Sketch& s) { pill(s, green0, green1, "确认订单", nullptr); }},
        {"sys_pre_cancelorder.png", 84, 38,
         [](const Sketch& s) { pill(s, hex(0xff8a6a), hex(0xd6452a), "取消订单", nullptr); }},
        {"sys_pre_express.png", 54, 24,
         [](const Sketch& s) { pill(s, kButtonTop, kButtonBottom, "查看", nullptr); }},
        {"sys_pre_code.png", 44, 44, [](const Sketch& s) { g::qrMark(s, 22, 22, 20, kWhite); }},
        {"sys_pre_more.png", 44, 44, [](const Sketch& s) { g::menu(s, 22, 22, 20, kWhite); }},
        {"sys_pre_noapp.png", 260, 150,
         [](const Sketch& s) {
             // The empty order list further down repeats this drawing with other words, so the
             // tray's place and size have to be changed in both to stay alike.
             g::tray(s, 130, 58, 46, hex(0xd9f5ff, 0.75), 2.5);
             s.text("暂无应用", "17px", hex(0xd9f5ff, 0.9), 130, 112);
         }},
        {"sys_pre_maincellbg.png", 309, 100, cellBackdrop},
        {"sys_pre_icondefault.png", 57, 57, defaultIcon},
        {"sys_pre_iconvip.png", 21, 13, vipBadge},
        {"sys_pre_appview.png", 36, 36, [](const Sketch& s) { rowButton(s, false, false); }},
        {"sys_pre_appviewnew.png", 36, 36, [](const Sketch& s) { rowButton(s, false, true); }},
        {"sys_pre_appcms.png", 36, 36, [](const Sketch& s) { rowButton(s, true, false); }},
        {"sys_pre_appcmsnew.png", 36, 36, [](const Sketch& s) { rowButton(s, true, true); }},
        {"sys_pre_loadoff.png", 213, 17, track},
        {"sys_pre_loadon.png", 213, 17, trackFill},
        {"sys_pre_swip1.png", 165, 62, swipeHint},
        {"sys_pre_swip2.png", 165, 62, swipeHint},
        {"sys_pre_applogo.png", 132, 70, loadingLogo},
        // The scan history: the bar's delete button and a row's two icons.
        {"sys_pre_delete.png", 44, 44, [](const Sketch& s) { g::trash(s, 22, 22, 20, kWhite, 2); }},
        {"sys_pre_hisleft.png", 36, 36, [](const Sketch& s) { g::qrMark(s, 18, 18, 20, kPale); }},
        {"sys_pre_hisright.png", 36, 36, rowArrow},
        // The order groups and the order list.
        {"sys_pre_ordertopbg2.png", 304, 40, orderHeader},
        {"sys_pre_orderitem2.png", 40, 40, [](const Sketch& s) { g::document(s, 20, 20, 22, kWhite); }},
        {"sys_pre_ordernew.png", 10, 10, [](const Sketch& s) { g::redMark(s, 5, 5, 4); }},
        {"sys_pre_ordernext.png", 36, 36,
         [](const Sketch& s) { g::chevron(s, 19, 18, 14, kPale, 2, false); }},
        {"sys_pre_noorder.png", 260, 150,
         [](const Sketch& s) {
             g::tray(s, 130, 58, 46, hex(0xd9f5ff, 0.75), 2.5);
             s.text("暂无订单", "17px", hex(0xd9f5ff, 0.9), 130, 112);
         }},
        {"sys_pre_topshadow2.png", 304, 7, shadow},
        {"sys_pre_ordertype1.png", 39, 20,
         [](const Sketch& s) { statusBadge(s, "已取消", hex(0x9aa5b1), hex(0x5d6873)); }},
        {"sys_pre_ordertype2.png", 39, 20,
         [](const Sketch& s) { statusBadge(s, "未确认", hex(0xffb347), hex(0xe07b00)); }},
        {"sys_pre_ordertype3.png", 39, 20,
         [](const Sketch& s) { statusBadge(s, "待发货", kButtonTop, kButtonBottom); }},
        {"sys_pre_ordertype4.png", 39, 20,
         [](const Sketch& s) { statusBadge(s, "已发货", hex(0x9b8cff), hex(0x5a48d6)); }},
        {"sys_pre_ordertype5.png", 39, 20,
         [](const Sketch& s) { statusBadge(s, "已完成", hex(0x4fdaa2), hex(0x17956a)); }},
        {"sys_pre_ordertype6.png", 39, 20,
         [](const Sketch& s) { statusBadge(s, "未付款", hex(0xff7a6b), hex(0xd93a2b)); }},
        {"sys_pre_loginlogo.png", 260, 54, loginLogo},
        {"sys_pre_loginbg.png", 310, 225, loginPanel},
        {"sys_pre_login.png", 120, 34,
         [](const Sketch& s) { pill(s, kButtonTop, kButtonBottom, "登 录", nullptr); }},
        // The overlay over the camera: the screen less the 64 points of the bar, 480 and 568 high.
        {"sys_pre_codebg.png", 320, 416, [](const Sketch& s) { scanFrame(s, 60); }},
        {"sys_pre_codebg2.png", 320, 504, [](const Sketch& s) { scanFrame(s, 90); }},
        {"sys_pre_alertbg.png", 276, 184, dialogBackground},
        {"sys_pre_alertclose.png", 36, 36, [](const Sketch& s) { g::cross(s, 18, 18, 12, kWhite, 2.2); }},
        {"sys_pre_alertview.png", 117, 40,
         [](const Sketch& s) {
             pill(s, kButtonTop, kButtonBottom, "立即预览",
                  [&s](double cx, double cy) { g::triangle(s, cx, cy, 12, kWhite, false); });
         }},
        {"sys_pre_alertdownload.png", 117, 40,
         [green0, green1](const Sketch& s) {
             pill(s, green0, green1, "下载应用",
                  [&s](double cx, double cy) { g::download(s, cx, cy, 13, kWhite, 2); });
         }},
        {"sys_pre_linkview.png", 117, 40,
         [](const Sketch& s) {
             pill(s, kButtonTop, kButtonBottom, "打开网址",
                  [&s](double cx, double cy) { g::globe(s, cx, cy, 14, kWhite, 1.5); });
         }},
        {"sys_pre_prerefresh.png", 105, 44, [](const Sketch& s) { hoverButton(s, "刷新", true); }},
        {"sys_pre_preback.png", 105, 44, [](const Sketch& s) { hoverButton(s, "返回", false); }},
        // The More screen.
        {"sys_pre_morelogo.png", 188, 117, moreLogo},
        {"sys_pre_shadowbg.png", 40, 40, rowPane},
        {"sys_pre_moreright1.png", 36, 36, rowArrow},
        {"sys_pre_moreright2.png", 36, 36, rowArrow},
        {"sys_pre_moreright3.png", 36, 36, rowArrow},
        {"sys_pre_moreright4.png", 36, 36, rowArrow},
        {"sys_pre_morenew.png", 30, 16, newMark},
        {"sys_pre_pushon.png", 39, 36, [](const Sketch& s) { pushSwitch(s, true); }},
        {"sys_pre_pushoff.png", 39, 36, [](const Sketch& s) { pushSwitch(s, false); }},
        {"sys_pre_applineh.png", 304, 1, lineH},
        {"sys_pre_moreheaddefault.png", 32, 32, headDefault},
        {"sys_pre_moreheadmask.png", 32, 32, headMask},
        // The order handling screens (their card is the More screen's): the courier box's arrow,
        // the ship and send buttons, and the web page's go-back and reload buttons.
        {"sys_pre_orderarrow.png", 19, 19,
         [](const Sketch& s) {
             // An open path of two strokes makes the arrow point down, symmetric about x = 9.5,
             // the middle of the 19 point picture. It is left unclosed so that no line joins the
             // upper ends.
             cairo_move_to(s.cr(), 4.5, 7);
             cairo_line_to(s.cr(), 9.5, 12.5);
             cairo_line_to(s.cr(), 14.5, 7);
             s.stroke(hex(0x2a5e72), 2.2);
         }},
        {"sys_pre_ship2.png", 84, 38,
         [green0, green1](const Sketch& s) { pill(s, green0, green1, "确认发货", nullptr); }},
        {"buy_btn_send.png", 50, 26,
         [](const Sketch& s) { pill(s, kButtonTop, kButtonBottom, "发送", nullptr); }},
        {"buy_pay_goback.png", 35, 35,
         [](const Sketch& s) {
             cairo_arc(s.cr(), 17.5, 17.5, 15, 0, 2 * M_PI);
             // The limits are the disc's own top and bottom, 17.5 less and plus its radius of 15.
             // The reload button below uses the same disc, so the pair has to be changed together.
             s.fillVertical(hex(0x0e3960, 0.85), hex(0x061427, 0.85), 2.5, 32.5);
             g::chevron(s, 16, 17.5, 12, kWhite, 2.4, true);
         }},
        {"buy_pay_refresh.png", 35, 35,
         [](const Sketch& s) {
             cairo_arc(s.cr(), 17.5, 17.5, 15, 0, 2 * M_PI);
             s.fillVertical(hex(0x0e3960, 0.85), hex(0x061427, 0.85), 2.5, 32.5);
             g::refresh(s, 17.5, 17.5, 14, kWhite, 2);
         }},
    };
}

}  // namespace pictures
