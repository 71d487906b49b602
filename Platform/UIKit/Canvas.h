#pragma once

#include <string_view>

#include "Platform/UIKit/Color.h"
#include "Platform/UIKit/Font.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace ui {

class Image;

enum class TextAlignment { Left, Center, Right };

// What a view draws its own content with. Coordinates are the view's own (bounds); the renderer
// has already applied the view's position, transform, alpha and clipping.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fillRect(const Rect& r, const Color& c, double cornerRadius = 0) = 0;
    virtual void strokeRect(const Rect& r, const Color& c, double lineWidth, double cornerRadius = 0) = 0;
    virtual void fillEllipse(const Rect& r, const Color& c) = 0;
    virtual void drawLine(Point from, Point to, const Color& c, double lineWidth) = 0;
    // The picture scaled into r (the caller has already applied the content mode).
    virtual void drawImage(const Image& image, const Rect& r, double alpha = 1) = 0;
    // Text laid out in r, wrapped and cut as the measurer lays it out; maxLines 0 means no limit.
    virtual void drawText(std::string_view text, const Rect& r, const Font& font, const Color& color,
                          TextAlignment alignment, LineBreakMode mode, int maxLines,
                          const ParagraphStyle& paragraph = {}) = 0;
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void clip(const Rect& r) = 0;
};

}  // namespace ui
