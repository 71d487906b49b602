/*
 * Holds a colour as a plain value that is built by the static factories and copied freely. The
 * numbers are stored as given, without clamping, while a pattern is shared between copies by
 * pointer.
 */
#pragma once

#include <memory>

namespace ui {

class Image;

// An RGBA colour with components from 0 to 1, or a pattern of a picture.
struct Color {
    // The zero alpha makes a default-built colour the clear one, which clear() relies on.
    double red = 0, green = 0, blue = 0, alpha = 0;
    std::shared_ptr<const Image> pattern;  // colorWithPatternImage:

    static Color rgba(double r, double g, double b, double a = 1) { return {r, g, b, a, nullptr}; }
    static Color white(double w, double a = 1) { return {w, w, w, a, nullptr}; }
    static Color patternImage(std::shared_ptr<const Image> image) { return {0, 0, 0, 1, std::move(image)}; }
    static Color clear() { return {}; }
    static Color whiteColor() { return rgba(1, 1, 1); }
    static Color blackColor() { return rgba(0, 0, 0); }
    static Color grayColor() { return white(0.5); }
    static Color lightGrayColor() { return white(2.0 / 3); }
    static Color darkGrayColor() { return white(1.0 / 3); }
    static Color redColor() { return rgba(1, 0, 0); }
    static Color greenColor() { return rgba(0, 1, 0); }
    static Color blueColor() { return rgba(0, 0, 1); }
    static Color yellowColor() { return rgba(1, 1, 0); }
    static Color orangeColor() { return rgba(1, 0.5, 0); }

    Color withAlpha(double a) const {
        Color c = *this;
        c.alpha = a;
        return c;
    }
    // A pattern never counts as clear, even after withAlpha(0).
    bool isClear() const { return alpha <= 0 && !pattern; }
    // Components must match exactly, and patterns match by pointer: two separate Image objects
    // with the same picture differ.
    bool operator==(const Color& o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha && pattern == o.pattern;
    }
};

}  // namespace ui
