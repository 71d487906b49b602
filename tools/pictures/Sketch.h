#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace pictures {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
Rgba hex(unsigned rgb, double alpha = 1);

// A picture being drawn: a Cairo surface of width x height points at scale 2, so that every drawing
// call takes points and the file gets twice as many pixels (an "@2x" picture).
class Sketch {
public:
    Sketch(double width, double height);
    ~Sketch();
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;

    cairo_t* cr() const { return cr_; }
    double width() const { return width_; }
    double height() const { return height_; }

    void color(Rgba c) const;
    // A path of a rectangle with round corners; corners is a mask (1 top left, 2 top right,
    // 4 bottom right, 8 bottom left) of the corners that are round.
    void roundedRect(double x, double y, double w, double h, double radius, unsigned corners = 15) const;
    // Fills the current path with a vertical gradient from top (at y0) to bottom (at y1).
    void fillVertical(Rgba top, Rgba bottom, double y0, double y1, bool preserve = false) const;
    void stroke(Rgba c, double lineWidth, bool preserve = false) const;
    // One line of text centred on (x, cy), or starting at x when leftAligned, in the CJK font with
    // a Pango style and size such as "Bold 16px".
    void text(const std::string& text, const std::string& font, Rgba c, double x, double cy,
              bool leftAligned = false) const;

    bool writePng(const std::filesystem::path& file) const;
    // An opaque picture as JPEG.
    bool writeJpeg(const std::filesystem::path& file, int quality) const;

private:
    double width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace pictures
