#pragma once

#include "tools/pictures/Sketch.h"

// Line icons drawn around a centre point; size is the icon's height in points unless said otherwise.
namespace pictures::glyphs {

void chevron(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool left);
// An arrow with a shaft, pointing left or right; size is its length, the head grows with the line.
void arrow(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool left);
// A filled triangle pointing left or right.
void triangle(const Sketch& s, double cx, double cy, double size, Rgba c, bool left);
void cross(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
void clock(const Sketch& s, double cx, double cy, double size, Rgba c);
// The three finder squares and a few modules of a QR code.
void qrMark(const Sketch& s, double cx, double cy, double size, Rgba c);
void menu(const Sketch& s, double cx, double cy, double size, Rgba c);
// A cog wheel with a hole through which the background shows.
void gear(const Sketch& s, double cx, double cy, double size, Rgba c);
// A circular arrow.
void refresh(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
void globe(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
void user(const Sketch& s, double cx, double cy, double size, Rgba c);
void lock(const Sketch& s, double cx, double cy, double size, Rgba c);
// An open, empty tray.
void tray(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
void info(const Sketch& s, double cx, double cy, double size, Rgba c);
void document(const Sketch& s, double cx, double cy, double size, Rgba c);
void shield(const Sketch& s, double cx, double cy, double size, Rgba c);
void share(const Sketch& s, double cx, double cy, double size, Rgba c);
void download(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
// An open eye, its pupil filled.
void eye(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
// A speech bubble with its tail at the bottom left; filled or outlined.
void bubble(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool filled);
// A raised thumb with its cuff; filled or outlined.
void thumbUp(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool filled);
// A waste bin with its lid.
void trash(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
// A pen writing a line.
void pen(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
void tick(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth);
// A five-pointed star; filled or outlined.
void star(const Sketch& s, double cx, double cy, double size, Rgba c, double lineWidth, bool filled);
// A filled circle with a white edge.
void redMark(const Sketch& s, double cx, double cy, double radius);

}  // namespace pictures::glyphs
