#pragma once

#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/View.h"

namespace ui {

// Shows a picture placed by the content mode.
class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(Rect frame = {});
    // Sized to the picture (initWithImage:).
    static std::shared_ptr<ImageView> create(std::shared_ptr<const Image> image);
    explicit ImageView(Rect frame = {});

    const std::shared_ptr<const Image>& image() const { return image_; }
    virtual void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
    const std::shared_ptr<const Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<const Image> image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }

    // The picture shown now and where it lands in bounds under the content mode.
    const std::shared_ptr<const Image>& currentImage() const;
    Rect imageRect() const;
    // Where a picture of a size lands in a rectangle under a content mode.
    static Rect placeImage(Size image, const Rect& in, ContentMode mode);

    Size sizeThatFits(Size size) const override;
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<const Image> image_;
    std::shared_ptr<const Image> highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace ui
