/*
 * Paints a badge with two characters, a bin in a circle, and fifty numbered round faces. The faces
 * come from one painter, face, which splits the number into a colour and an expression and builds
 * the features from the helpers disc, line and arc. Features are drawn in order over the filled
 * circle, so later ones cover earlier ones. forumTextPictures lists the two single pictures first
 * and then adds the faces in a loop.
 */
#include <cmath>
#include <string>

#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;

const Rgba kInk = hex(0x4a3020);

// cairo_arc joins itself to a current point with a straight line, so call this with no path under
// way. The fill clears the path again for the next shape.
void disc(const Sketch& s, double cx, double cy, double r, Rgba c) {
    cairo_arc(s.cr(), cx, cy, r, 0, 2 * M_PI);
    s.color(c);
    cairo_fill(s.cr());
}

void line(const Sketch& s, double x0, double y0, double x1, double y1, Rgba c, double width) {
    cairo_move_to(s.cr(), x0, y0);
    cairo_line_to(s.cr(), x1, y1);
    s.stroke(c, width);
}

// The new sub-path keeps the arc from being joined to an earlier point. Angles are in radians and
// grow clockwise on screen: 0 to pi is the lower half, pi to 2 pi the upper.
void arc(const Sketch& s, double cx, double cy, double r, double from, double to, Rgba c, double width) {
    cairo_new_sub_path(s.cr());
    cairo_arc(s.cr(), cx, cy, r, from, to);
    s.stroke(c, width);
}

// A round face of the emote keyboard: the colour of its row of ten, the expression of its place in
// the row, so that no two of the fifty look alike.
void face(const Sketch& s, int number) {
    // The number must be from 1 to 50, since (number - 1) / 10 indexes these five colours. Number
    // 23 gives 22 / 10 = 2, the third colour, and 22 % 10 = 2, the tongue.
    static const unsigned kFaces[] = {0xffd23f, 0xffa63f, 0xff8fa3, 0x8fd0ff, 0x9be27a};
    // c is the centre on both axes, so the picture must be square. At 32, c is 16 and r is 14.5,
    // and the rim's stroke ends at 15.
    const double w = s.width(), c = w / 2, r = w / 2 - 1.5;
    cairo_arc(s.cr(), c, c, r, 0, 2 * M_PI);
    // The last argument goes with the stroke below, which outlines the same circle without
    // building it again.
    s.fillVertical(hex(kFaces[(number - 1) / 10]), hex(kFaces[(number - 1) / 10], 0.75), 0, w, true);
    s.stroke(hex(0x000000, 0.35), 1);
    const double eyeY = c - r * 0.25, eyeX = r * 0.38, mouthY = c + r * 0.3;
    switch ((number - 1) % 10) {
        case 0:  // smile
            disc(s, c - eyeX, eyeY, 2, kInk), disc(s, c + eyeX, eyeY, 2, kInk);
            arc(s, c, c + r * 0.05, r * 0.5, 0.2 * M_PI, 0.8 * M_PI, kInk, 1.6);
            break;
        case 1:  // laughing, eyes shut
            arc(s, c - eyeX, eyeY + 1, 2.5, M_PI, 2 * M_PI, kInk, 1.5),
                arc(s, c + eyeX, eyeY + 1, 2.5, M_PI, 2 * M_PI, kInk, 1.5);
            // Filling closes the half circle along its diameter, which gives an open mouth with a
            // flat top.
            cairo_arc(s.cr(), c, mouthY - 2, r * 0.45, 0, M_PI);
            s.color(hex(0xb03030));
            cairo_fill(s.cr());
            break;
        case 2:  // tongue out
            disc(s, c - eyeX, eyeY, 2, kInk), disc(s, c + eyeX, eyeY, 2, kInk);
            line(s, c - r * 0.4, mouthY, c + r * 0.4, mouthY, kInk, 1.5);
            // Drawn after the mouth line so that the tongue covers part of it.
            disc(s, c + r * 0.1, mouthY + 3, 3.5, hex(0xe0506a));
            break;
        case 3:  // surprised
            disc(s, c - eyeX, eyeY, 2.6, kInk), disc(s, c + eyeX, eyeY, 2.6, kInk);
            arc(s, c, mouthY + 1, r * 0.2, 0, 2 * M_PI, kInk, 1.6);
            break;
        case 4:  // sunglasses
            s.roundedRect(c - r * 0.75, eyeY - 3, r * 0.65, 6, 2), s.color(kInk), cairo_fill(s.cr());
            s.roundedRect(c + r * 0.1, eyeY - 3, r * 0.65, 6, 2), s.color(kInk), cairo_fill(s.cr());
            arc(s, c, c + r * 0.1, r * 0.4, 0.25 * M_PI, 0.75 * M_PI, kInk, 1.6);
            break;
        case 5:  // angry
            // The inner ends of the brows are 3 lower than the outer ones, which makes the frown.
            line(s, c - eyeX - 3, eyeY - 4, c - eyeX + 3, eyeY - 1, kInk, 1.6);
            line(s, c + eyeX + 3, eyeY - 4, c + eyeX - 3, eyeY - 1, kInk, 1.6);
            disc(s, c - eyeX, eyeY + 1.5, 1.8, kInk), disc(s, c + eyeX, eyeY + 1.5, 1.8, kInk);
            // An upper arc bends the mouth down. The centre lies 5 lower because the arc rises r *
            // 0.35, about 5, above it, which brings its top back to mouthY.
            arc(s, c, mouthY + 5, r * 0.35, 1.2 * M_PI, 1.8 * M_PI, kInk, 1.6);
            break;
        case 6:  // tears
            disc(s, c - eyeX, eyeY, 2, kInk), disc(s, c + eyeX, eyeY, 2, kInk);
            disc(s, c - eyeX, eyeY + 6, 2.2, hex(0x3aa0ff)), disc(s, c + eyeX, eyeY + 6, 2.2, hex(0x3aa0ff));
            arc(s, c, mouthY + 5, r * 0.3, 1.2 * M_PI, 1.8 * M_PI, kInk, 1.5);
            break;
        case 7:  // sweat
            disc(s, c - eyeX, eyeY, 2, kInk), disc(s, c + eyeX, eyeY, 2, kInk);
            line(s, c - r * 0.3, mouthY, c + r * 0.3, mouthY + 1, kInk, 1.5);
            // The drop sits near the rim at the upper right and reaches a little beyond it.
            disc(s, c + r * 0.7, c - r * 0.55, 2.8, hex(0x3aa0ff));
            break;
        case 8:  // asleep
            line(s, c - eyeX - 3, eyeY, c - eyeX + 3, eyeY, kInk, 1.5),
                line(s, c + eyeX - 3, eyeY, c + eyeX + 3, eyeY, kInk, 1.5);
            arc(s, c, mouthY + 1, 2.5, 0, 2 * M_PI, kInk, 1.2);
            s.text("z", "Bold 9px", kInk, c + r * 0.65, c - r * 0.65);
            break;
        // Remainder 9, that is the numbers 10, 20, 30, 40 and 50.
        default:  // wink
            disc(s, c - eyeX, eyeY, 2, kInk);
            line(s, c + eyeX - 3, eyeY, c + eyeX + 3, eyeY, kInk, 1.5);
            arc(s, c, c + r * 0.05, r * 0.5, 0.2 * M_PI, 0.8 * M_PI, kInk, 1.6);
            break;
    }
}

void hostBadge(const Sketch& s) {
    s.roundedRect(0.5, 0.5, s.width() - 1, s.height() - 1, 3);
    s.fillVertical(hex(0x5b9cf2), hex(0x2f6fd0), 0, s.height());
    s.text("楼主", "Bold 10px", kWhite, s.width() / 2, s.height() / 2);
}

void deleteMark(const Sketch& s) {
    const double c = s.width() / 2;
    cairo_arc(s.cr(), c, c, 8, 0, 2 * M_PI);
    s.stroke(hex(0x9a9da3), 1.3);
    // The bin: lid, two sides that narrow by 0.6 each towards the floor, the floor, and a short
    // handle above the lid.
    line(s, c - 4, c - 3, c + 4, c - 3, hex(0x9a9da3), 1.3);
    line(s, c - 3, c - 3, c - 2.4, c + 4, hex(0x9a9da3), 1.2);
    line(s, c + 3, c - 3, c + 2.4, c + 4, hex(0x9a9da3), 1.2);
    line(s, c - 2.4, c + 4, c + 2.4, c + 4, hex(0x9a9da3), 1.2);
    line(s, c - 1.5, c - 5, c + 1.5, c - 5, hex(0x9a9da3), 1.2);
}

}  // namespace

std::vector<Picture> forumTextPictures() {
    std::vector<Picture> out = {
        {"icon_floor_host.png", 26, 16, hostBadge},
        {"icon_pb_delete_n.png", 26, 26, deleteMark},
    };
    // The painter is kept in the list after the loop has ended, so it captures n by value; a
    // reference would dangle.
    for (int n = 1; n <= 50; ++n)
        out.push_back(
            {"image_editoricon" + std::to_string(n) + ".png", 32, 32, [n](const Sketch& s) { face(s, n); }});
    return out;
}

}  // namespace pictures
