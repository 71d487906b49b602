#pragma once

#include <memory>

#include "Classes/ShareFunction/CenteringZoomView.h"
#include "Platform/UIKit/ImageView.h"

namespace ui {
class GestureRecognizer;
}

// A zoomable picture (1 to 2.5) that a double tap zooms in or back out.
class PicZoomView : public CenteringZoomView {
public:
    static std::shared_ptr<PicZoomView> create(ui::Rect frame);
    explicit PicZoomView(ui::Rect frame);

    // Shows the picture at zoom 1, fitted into the view and centred.
    void setImage(std::shared_ptr<const ui::Image> image);
    const std::shared_ptr<const ui::Image>& image() const { return image_; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    void handleTap2(ui::GestureRecognizer& recognizer);

private:
    std::shared_ptr<ui::View> zoomedView() const override { return imageView_; }

    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<const ui::Image> image_;
};
