#pragma once

namespace ui {

// The system font at a size, plain or bold (the only fonts the client uses).
struct Font {
    double pointSize = 17;
    bool bold = false;

    static Font systemFont(double size) { return {size, false}; }
    static Font boldSystemFont(double size) { return {size, true}; }
    Font withSize(double size) const { return {size, bold}; }
    // Line height (ascender + descender + leading) as the measurer reports it.
    double lineHeight() const;
    bool operator==(const Font&) const = default;
};

}  // namespace ui
