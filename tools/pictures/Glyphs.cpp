/*
 * Draws small line and solid glyphs with cairo for the picture painters to place. A glyph is
 * centred on cx, cy and scaled by size, or by radius for the red mark, so its coordinates are
 * fractions of that measure. The usual course is to build a path on the sketch's context and then
 * stroke or fill it in the given colour. Glyphs without a lineWidth parameter derive their strokes
 * from the size. They share the one cairo context, so a setting changed for one glyph has to be
 * put back before the next, and a path should not be left under way when a glyph is called.
 */
#include "tools/pictures/Glyphs.h"

#include <algorithm>
#include <cmath>

namespace pictures::glyphs {

// d mirrors the x offsets, so one set of points serves both directions. The glyph is half as wide
// as it is high: size 16 pointing left at (10, 10) runs (14, 2), (6, 10), (14, 18).
void chevron(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool left) {
    const double d = left ? 1 : -1, half = size / 2;
    cairo_move_to(s.cr(), cx + d * half / 2, cy - half);
    cairo_line_to(s.cr(), cx - d * half / 2, cy);
    cairo_line_to(s.cr(), cx + d * half / 2, cy + half);
    s.stroke(c, lineWidth);
}

void arrow(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool left) {
    // The head is capped by size as well as line width, so a thick line on a short arrow does not
    // get an oversized head. Size 12 with width 1.6 gives min(4.8, 5.6) = 4.8. The barbs go back
    // and out by the same amount, at 45 degrees.
    const double d = left ? 1 : -1, half = size / 2, head = std::min(size * 0.4, lineWidth * 3.5);
    cairo_move_to(s.cr(), cx + d * half, cy);
    cairo_line_to(s.cr(), cx - d * half, cy);
    cairo_move_to(s.cr(), cx - d * (half - head), cy - head);
    cairo_line_to(s.cr(), cx - d * half, cy);
    cairo_line_to(s.cr(), cx - d * (half - head), cy + head);
    s.stroke(c, lineWidth);
}

void triangle(const Sketch& s, double cx, double cy, double size, Rgba c, bool left) {
    // The tip lies on the side d points away from, and the width is 0.8 of the height.
    const double d = left ? 1 : -1, half = size / 2;
    cairo_move_to(s.cr(), cx - d * half * 0.8, cy);
    cairo_line_to(s.cr(), cx + d * half * 0.8, cy - half);
    cairo_line_to(s.cr(), cx + d * half * 0.8, cy + half);
    cairo_close_path(s.cr());
    s.color(c);
    cairo_fill(s.cr());
}

void cross(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    // The strokes are the diagonals of a square with sides of size; the line's thickness comes on
    // top of that.
    const double h = size / 2;
    cairo_move_to(s.cr(), cx - h, cy - h);
    cairo_line_to(s.cr(), cx + h, cy + h);
    cairo_move_to(s.cr(), cx + h, cy - h);
    cairo_line_to(s.cr(), cx - h, cy + h);
    s.stroke(c, lineWidth);
}

void clock(const Sketch& s, double cx, double cy, double size, Rgba c) {
    // The ring is stroked on the radius itself, so its outer edge lies size * 0.05 beyond size /
    // 2. Leave that room around the glyph. The hands are one path, bent at the centre.
    const double r = size / 2;
    cairo_arc(s.cr(), cx, cy, r, 0, 2 * M_PI);
    s.stroke(c, size * 0.1);
    cairo_move_to(s.cr(), cx, cy - r * 0.6);
    cairo_line_to(s.cr(), cx, cy);
    cairo_line_to(s.cr(), cx + r * 0.45, cy + r * 0.3);
    s.stroke(c, size * 0.1);
}

void qrMark(const Sketch& s, double cx, double cy, double size, Rgba c) {
    cairo_t* cr = s.cr();
    // f is the side of a corner square and lw its ring's thickness. At size 100 they are 38 and 8.
    const double x0 = cx - size / 2, y0 = cy - size / 2, f = size * 0.38, lw = size * 0.08;
    s.color(c);
    auto finder = [&](double x, double y) {
        // The rectangle is inset by half the line so the ring's outer edge matches f. With f = 38
        // and lw = 8 the ring covers 0 to 38 and the solid core 11.4 to 26.6.
        cairo_rectangle(cr, x + lw / 2, y + lw / 2, f - lw, f - lw);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_rectangle(cr, x + f * 0.3, y + f * 0.3, f * 0.4, f * 0.4);
        cairo_fill(cr);
    };
    finder(x0, y0);
    finder(x0 + size - f, y0);
    finder(x0, y0 + size - f);
    const double m = size * 0.12;
    // The cells are top left corners as fractions of size, chosen clear of the three corner
    // squares. The farthest, 0.86 plus the cell's 0.12, ends at 0.98, still inside the mark.
    const double cells[][2] = {{0.62, 0.62}, {0.86, 0.62}, {0.74, 0.74}, {0.62, 0.86},
                               {0.86, 0.86}, {0.45, 0.1},  {0.1, 0.45},  {0.45, 0.45}};
    for (const auto& cell : cells) cairo_rectangle(cr, x0 + cell[0] * size, y0 + cell[1] * size, m, m);
    cairo_fill(cr);
}

void menu(const Sketch& s, double cx, double cy, double size, Rgba c) {
    // Three bars at -0.32, 0 and 0.32 of the size, gathered in one path. For size 18 they are 5.76
    // apart and 1.98 thick.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(s.cr(), cx - size / 2, cy + i * size * 0.32);
        cairo_line_to(s.cr(), cx + size / 2, cy + i * size * 0.32);
    }
    s.stroke(c, size * 0.11);
}

void gear(const Sketch& s, double cx, double cy, double size, Rgba c) {
    cairo_t* cr = s.cr();
    const double outer = size / 2, inner = outer * 0.74;
    const int teeth = 8;
    // Each tooth takes four points, at the inner, outer, outer and inner radius, spaced pi / 16
    // apart. The first tooth has its points at about -5.6, 5.6, 16.9 and 28.1 degrees, so its flat
    // top is centred on 11.25 degrees.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * M_PI / (teeth * 2) - M_PI / (teeth * 4);
        const double r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        i == 0 ? cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a))
               : cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    // Without a new sub-path the hub's circle would be tied to the outline by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, outer * 0.34, 0, 2 * M_PI);
    // Outline and hub run the same way round, so the winding rule would fill the hub; even-odd
    // leaves it as a hole. The rule stays in the context, hence the return to winding, cairo's
    // default, after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    s.color(c);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void refresh(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    const double r = size / 2;
    // The arc covers 1.8 pi, from -63 to 261 degrees, leaving a gap of 36 degrees near the top.
    cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.45);
    s.stroke(c, lineWidth);
    // The arrow head is set on the arc's starting point, found again from the same angle; change
    // both angles together. The head is a filled triangle in offsets from that point, so it grows
    // with size but not with lineWidth.
    const double a = -M_PI * 0.35, tx = cx + r * std::cos(a), ty = cy + r * std::sin(a);
    const double head = size * 0.32;
    cairo_move_to(cr, tx + head * 0.15, ty - head * 0.85);
    cairo_line_to(cr, tx + head * 0.35, ty + head * 0.2);
    cairo_line_to(cr, tx - head * 0.7, ty + head * 0.1);
    cairo_close_path(cr);
    s.color(c);
    cairo_fill(cr);
}

void globe(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    const double r = size / 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    // A circle squeezed to 0.45 of its width makes the meridian. The path keeps its shape after
    // the restore, and stroking only then gives the ellipse the same even line width as the rest.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.45, 1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    // Half the chord at that height, by Pythagoras, so the two parallels end exactly on the
    // circle: for r = 10 and lat = 5 it is about 8.66.
    const double lat = r * 0.5, half = std::sqrt(r * r - lat * lat);
    cairo_move_to(cr, cx - half, cy - lat);
    cairo_line_to(cr, cx + half, cy - lat);
    cairo_move_to(cr, cx - half, cy + lat);
    cairo_line_to(cr, cx + half, cy + lat);
    s.stroke(c, lineWidth);
}

void user(const Sketch& s, double cx, double cy, double size, Rgba c) {
    cairo_t* cr = s.cr();
    s.color(c);
    cairo_arc(cr, cx, cy - size * 0.2, size * 0.24, 0, 2 * M_PI);
    cairo_fill(cr);
    // The curve rises only three quarters of the way to its control points. At size 100 the
    // shoulders top out 16.25 below the centre while the head ends 4 below it, which keeps a gap
    // between them.
    cairo_move_to(cr, cx - size * 0.45, cy + size * 0.5);
    cairo_curve_to(cr, cx - size * 0.45, cy + size * 0.05, cx + size * 0.45, cy + size * 0.05,
                   cx + size * 0.45, cy + size * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void lock(const Sketch& s, double cx, double cy, double size, Rgba c) {
    cairo_t* cr = s.cr();
    s.roundedRect(cx - size * 0.4, cy - size * 0.05, size * 0.8, size * 0.55, size * 0.08);
    s.color(c);
    cairo_fill(cr);
    // The upper half circle ends on the right, so the right leg simply continues it and the left
    // leg needs its own move. Both legs stop at cy, slightly inside the body, so no gap shows.
    cairo_arc(cr, cx, cy - size * 0.12, size * 0.25, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + size * 0.25, cy);
    cairo_move_to(cr, cx - size * 0.25, cy);
    cairo_line_to(cr, cx - size * 0.25, cy - size * 0.12);
    s.stroke(c, size * 0.11);
}

void tray(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    // size is the height; the tray is 1.3 times as wide, which the caller must allow for.
    const double w = size * 1.3, h = size;
    const double top = cy - h / 2, mid = cy + h * 0.05, bottom = cy + h / 2;
    cairo_move_to(cr, cx - w * 0.32, top);
    cairo_line_to(cr, cx + w * 0.32, top);
    cairo_line_to(cr, cx + w / 2, mid);
    cairo_line_to(cr, cx + w / 2, bottom);
    cairo_line_to(cr, cx - w / 2, bottom);
    cairo_line_to(cr, cx - w / 2, mid);
    cairo_close_path(cr);
    // The front lip runs across at mid height and dips in the middle. It joins the outline's path,
    // so a single stroke draws both.
    cairo_move_to(cr, cx - w / 2, mid);
    cairo_line_to(cr, cx - w * 0.18, mid);
    cairo_line_to(cr, cx - w * 0.12, mid + h * 0.16);
    cairo_line_to(cr, cx + w * 0.12, mid + h * 0.16);
    cairo_line_to(cr, cx + w * 0.18, mid);
    cairo_line_to(cr, cx + w / 2, mid);
    s.stroke(c, lineWidth);
}

void info(const Sketch& s, double cx, double cy, double size, Rgba c) {
    cairo_t* cr = s.cr();
    // The radius is reduced by half the line width, so the ring's outer edge falls exactly on size
    // / 2.
    cairo_arc(cr, cx, cy, size / 2 - size * 0.05, 0, 2 * M_PI);
    s.stroke(c, size * 0.1);
    cairo_arc(cr, cx, cy - size * 0.2, size * 0.07, 0, 2 * M_PI);
    s.color(c);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy - size * 0.02);
    cairo_line_to(cr, cx, cy + size * 0.25);
    s.stroke(c, size * 0.12);
}

void document(const Sketch& s, double cx, double cy, double size, Rgba c) {
    cairo_t* cr = s.cr();
    // fold is how much of the top right corner is cut off. The three text lines sit at 0.42, 0.60
    // and 0.78 of the height.
    const double w = size * 0.7, h = size * 0.9, x = cx - w / 2, y = cy - h / 2, fold = w * 0.3;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w, y + fold);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    s.stroke(c, size * 0.08);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x + w * 0.22, y + h * (0.42 + i * 0.18));
        cairo_line_to(cr, x + w * 0.78, y + h * (0.42 + i * 0.18));
    }
    s.stroke(c, size * 0.07);
}

void shield(const Sketch& s, double cx, double cy, double size, Rgba c) {
    cairo_t* cr = s.cr();
    const double w = size * 0.8, top = cy - size * 0.45;
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + w / 2, top + size * 0.14);
    // Down the right side to the point, then up the left with mirrored control points. The two
    // curves must be changed together or the shield turns lopsided.
    cairo_curve_to(cr, cx + w / 2, cy + size * 0.2, cx + w * 0.2, cy + size * 0.38, cx, cy + size * 0.47);
    cairo_curve_to(cr, cx - w * 0.2, cy + size * 0.38, cx - w / 2, cy + size * 0.2, cx - w / 2,
                   top + size * 0.14);
    cairo_close_path(cr);
    s.stroke(c, size * 0.08);
    cairo_move_to(cr, cx, cy - size * 0.2);
    cairo_line_to(cr, cx, cy + size * 0.08);
    s.stroke(c, size * 0.1);
    cairo_arc(cr, cx, cy + size * 0.22, size * 0.06, 0, 2 * M_PI);
    s.color(c);
    cairo_fill(cr);
}

void share(const Sketch& s, double cx, double cy, double size, Rgba c) {
    cairo_t* cr = s.cr();
    const double r = size * 0.13;
    // The joint comes second so that one bent line through the points links it to both ends.
    const double pts[3][2] = {
        {cx + size * 0.3, cy - size * 0.3}, {cx - size * 0.3, cy}, {cx + size * 0.3, cy + size * 0.3}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    s.stroke(c, size * 0.08);
    // The discs are painted after the lines and cover their ends. The colour is set once, since a
    // fill leaves the source in place.
    s.color(c);
    for (const auto& p : pts) {
        cairo_arc(cr, p[0], p[1], r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void download(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    const double h = size / 2;
    // Shaft, barbs and the open tray are separate sub-paths under one stroke. The tip stops at
    // 0.35 of h, above the tray's floor at h.
    cairo_move_to(cr, cx, cy - h);
    cairo_line_to(cr, cx, cy + h * 0.35);
    cairo_move_to(cr, cx - h * 0.55, cy - h * 0.2);
    cairo_line_to(cr, cx, cy + h * 0.35);
    cairo_line_to(cr, cx + h * 0.55, cy - h * 0.2);
    cairo_move_to(cr, cx - h, cy + h * 0.5);
    cairo_line_to(cr, cx - h, cy + h);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_line_to(cr, cx + h, cy + h * 0.5);
    s.stroke(c, lineWidth);
}

void eye(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    // The lids reach three quarters of the way to control points at 1.3 h, so about 0.98 h: at
    // size 100 they stand some 31 from the centre, well clear of the pupil's radius of 17.
    const double w = size / 2, h = size * 0.32;
    cairo_move_to(cr, cx - w, cy);
    cairo_curve_to(cr, cx - w * 0.5, cy - h * 1.3, cx + w * 0.5, cy - h * 1.3, cx + w, cy);
    cairo_curve_to(cr, cx + w * 0.5, cy + h * 1.3, cx - w * 0.5, cy + h * 1.3, cx - w, cy);
    cairo_close_path(cr);
    s.stroke(c, lineWidth);
    cairo_arc(cr, cx, cy, size * 0.17, 0, 2 * M_PI);
    s.color(c);
    cairo_fill(cr);
}

void bubble(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool filled) {
    cairo_t* cr = s.cr();
    // Half the line width is taken off at the top and at the tail's tip, so the stroked outline
    // stays within size vertically. With size 14, width 1.3 and cy 8 the body starts at 1.65 and
    // the tail ends at 14.35.
    const double w = size * 0.9, h = size * 0.66, x = cx - w / 2, y = cy - size / 2 + lineWidth / 2;
    s.roundedRect(x, y, w, h, size * 0.14);
    // The tail is left open along the body's bottom edge; a fill closes it there by itself.
    cairo_move_to(cr, x + w * 0.22, y + h);
    cairo_line_to(cr, x + w * 0.18, cy + size / 2 - lineWidth / 2);
    cairo_line_to(cr, x + w * 0.48, y + h);
    if (filled) {
        s.color(c);
        cairo_fill(cr);
    } else {
        s.stroke(c, lineWidth);
    }
}

void thumbUp(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool filled) {
    cairo_t* cr = s.cr();
    // The shape is laid out on a grid of 16 units with its origin at the top left, and u scales
    // it: size 14 makes a unit 0.875.
    const double u = size / 16, x = cx - size / 2, y = cy - size / 2;
    // The cuff on the left, then the hand: palm, fingertips, thumb raised.
    cairo_rectangle(cr, x + 1 * u, y + 7 * u, 3 * u, 8 * u);
    cairo_move_to(cr, x + 5.5 * u, y + 7 * u);
    cairo_line_to(cr, x + 8.5 * u, y + 1.5 * u);
    cairo_curve_to(cr, x + 10.5 * u, y + 1.5 * u, x + 10.5 * u, y + 3 * u, x + 10 * u, y + 6 * u);
    cairo_line_to(cr, x + 14 * u, y + 6 * u);
    cairo_curve_to(cr, x + 15.5 * u, y + 6 * u, x + 15.5 * u, y + 7.5 * u, x + 15 * u, y + 8.5 * u);
    cairo_line_to(cr, x + 13.5 * u, y + 14 * u);
    cairo_curve_to(cr, x + 13.2 * u, y + 14.8 * u, x + 12.5 * u, y + 15 * u, x + 12 * u, y + 15 * u);
    cairo_line_to(cr, x + 5.5 * u, y + 15 * u);
    cairo_close_path(cr);
    if (filled) {
        s.color(c);
        cairo_fill(cr);
    } else {
        s.stroke(c, lineWidth);
    }
}

void trash(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    const double h = size / 2;
    // Lid, handle, tapering sides with the floor, and two ribs make up one path. The sides run
    // from 0.65 h at the lid to 0.5 h at the floor.
    cairo_move_to(cr, cx - h * 0.9, cy - h * 0.6);
    cairo_line_to(cr, cx + h * 0.9, cy - h * 0.6);
    cairo_move_to(cr, cx - h * 0.3, cy - h * 0.6);
    cairo_line_to(cr, cx - h * 0.3, cy - h * 0.9);
    cairo_line_to(cr, cx + h * 0.3, cy - h * 0.9);
    cairo_line_to(cr, cx + h * 0.3, cy - h * 0.6);
    cairo_move_to(cr, cx - h * 0.65, cy - h * 0.6);
    cairo_line_to(cr, cx - h * 0.5, cy + h * 0.95);
    cairo_line_to(cr, cx + h * 0.5, cy + h * 0.95);
    cairo_line_to(cr, cx + h * 0.65, cy - h * 0.6);
    for (double dx : {-0.2, 0.2}) {
        cairo_move_to(cr, cx + dx * h, cy - h * 0.25);
        cairo_line_to(cr, cx + dx * h, cy + h * 0.6);
    }
    s.stroke(c, lineWidth);
}

void pen(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    const double h = size / 2;
    // The barrel runs from lower left to upper right, and the fifth point, further out at the
    // lower left, forms the nib. The separate line beneath starts at the centre, clear of the nib.
    cairo_move_to(cr, cx - h * 0.75, cy + h * 0.45);
    cairo_line_to(cr, cx + h * 0.45, cy - h * 0.75);
    cairo_line_to(cr, cx + h * 0.75, cy - h * 0.45);
    cairo_line_to(cr, cx - h * 0.45, cy + h * 0.75);
    cairo_line_to(cr, cx - h * 0.85, cy + h * 0.85);
    cairo_close_path(cr);
    cairo_move_to(cr, cx, cy + h);
    cairo_line_to(cr, cx + h, cy + h);
    s.stroke(c, lineWidth);
}

void tick(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth) {
    cairo_t* cr = s.cr();
    const double h = size / 2;
    // The short arm goes down to 0.65 h below the centre and the long one up to 0.6 h above it, so
    // the tick is nearly centred vertically.
    cairo_move_to(cr, cx - h, cy);
    cairo_line_to(cr, cx - h * 0.3, cy + h * 0.65);
    cairo_line_to(cr, cx + h, cy - h * 0.6);
    s.stroke(c, lineWidth);
}

void star(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool filled) {
    const double r = size / 2;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up, take turns between the full radius
        // and 0.45 of it. At size 24 the tips are at 12 and the notches at 5.4.
        const double angle = -M_PI / 2 + i * M_PI / 5, radius = i % 2 ? r * 0.45 : r;
        const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        i == 0 ? cairo_move_to(s.cr(), x, y) : cairo_line_to(s.cr(), x, y);
    }
    cairo_close_path(s.cr());
    if (filled) {
        s.color(c);
        cairo_fill(s.cr());
    } else {
        s.stroke(c, lineWidth);
    }
}

// The white rim is centred on the disc's edge, so it adds 0.175 of the radius outside: a radius of
// 10 needs 11.75 of room. The fill keeps the path for it.
void redMark(const Sketch& s, double cx, double cy, double radius) {
    cairo_arc(s.cr(), cx, cy, radius, 0, 2 * M_PI);
    s.color(hex(0xff3b30));
    cairo_fill_preserve(s.cr());
    s.stroke(hex(0xffffff), radius * 0.35);
}

}  // namespace pictures::glyphs
