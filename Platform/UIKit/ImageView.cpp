/*
 * Chooses which of two pictures to show and works out where it lands. The highlight state picks
 * the picture, placeImage turns its size and the content mode into a rectangle, and draw paints it
 * there. Nothing is cached, so a new picture, bounds or mode counts from the next call.
 */
#include "Platform/UIKit/ImageView.h"

#include <algorithm>

namespace ui {

std::shared_ptr<ImageView> ImageView::create(Rect frame) {
    return std::make_shared<ImageView>(frame);
}

std::shared_ptr<ImageView> ImageView::create(std::shared_ptr<const Image> image) {
    // The size is read before the picture is moved away; setImage itself leaves the frame alone.
    Size s = image ? image->size() : Size{};
    auto v = std::make_shared<ImageView>(Rect{0, 0, s.width, s.height});
    v->setImage(std::move(image));
    return v;
}

ImageView::ImageView(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

const std::shared_ptr<const Image>& ImageView::currentImage() const {
    // A highlighted view without a highlighted picture falls back to the normal one.
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Rect ImageView::placeImage(Size img, const Rect& in, ContentMode mode) {
    double w = img.width, h = img.height;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return in;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // A picture without area has no aspect to keep, and would divide by zero below.
            if (w <= 0 || h <= 0) return in;
            double sx = in.width() / w, sy = in.height() / h;
            // A 200x100 picture in a 100x100 rectangle has scales 0.5 and 1: fit takes 0.5 and
            // gives 100x50 at y 25, fill takes 1 and gives 200x100 at x -50.
            double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            w *= s;
            h *= s;
            return {in.midX() - w / 2, in.midY() - h / 2, w, h};
        }
        default:
            break;
    }
    // The other modes keep the picture's own size. It starts centred, then each switch moves one
    // axis to an edge, so a corner mode is changed by both.
    double x = in.midX() - w / 2, y = in.midY() - h / 2;
    switch (mode) {
        case ContentMode::Top:
        case ContentMode::TopLeft:
        case ContentMode::TopRight:
            y = in.minY();
            break;
        case ContentMode::Bottom:
        case ContentMode::BottomLeft:
        case ContentMode::BottomRight:
            y = in.maxY() - h;
            break;
        default:
            break;
    }
    switch (mode) {
        case ContentMode::Left:
        case ContentMode::TopLeft:
        case ContentMode::BottomLeft:
            x = in.minX();
            break;
        case ContentMode::Right:
        case ContentMode::TopRight:
        case ContentMode::BottomRight:
            x = in.maxX() - w;
            break;
        default:
            break;
    }
    return {x, y, w, h};
}

Rect ImageView::imageRect() const {
    const auto& img = currentImage();
    return placeImage(img ? img->size() : Size{}, bounds(), contentMode());
}

Size ImageView::sizeThatFits(Size) const {
    const auto& img = currentImage();
    return img ? img->size() : Size{};
}

void ImageView::draw(Canvas& canvas) {
    const auto& img = currentImage();
    if (!img) return;
    canvas.drawImage(*img, imageRect());
}

}  // namespace ui
