#include "Classes/ShareFunction/PicZoomView.h"

#include "Platform/UIKit/TapGestureRecognizer.h"

namespace {
constexpr double kMaximumZoom = 2.5;
}

std::shared_ptr<PicZoomView> PicZoomView::create(ui::Rect frame) {
    auto view = std::make_shared<PicZoomView>(frame);
    view->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(view));
    std::weak_ptr<PicZoomView> weak = view;
    auto doubleTap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& r) {
        if (auto self = weak.lock()) self->handleTap2(r);
    });
    doubleTap->setNumberOfTapsRequired(2);
    view->addGestureRecognizer(doubleTap);
    return view;
}

PicZoomView::PicZoomView(ui::Rect frame) : ui::ScrollView(frame) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setMinimumZoomScale(1);
    setMaximumZoomScale(kMaximumZoom);
    imageView_ = ui::ImageView::create({0, 0, frame.width(), frame.height()});
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    addSubview(imageView_);
}

void PicZoomView::setImage(std::shared_ptr<const ui::Image> image) {
    setZoomScale(1);
    image_ = std::move(image);
    imageView_->setImage(image_);
    ui::Size size =
        image_ ? ui::Size{double(image_->pixelWidth()), double(image_->pixelHeight())} : ui::Size{};
    double w = bounds().width(), h = bounds().height();
    if (size.width > w && size.width > 0) size = {w, size.height * w / size.width};
    if (size.height > h && size.height > 0) size = {size.width * h / size.height, h};
    imageView_->setFrame(centeredFrameForSize(size));
    setContentSize(size);
}

void PicZoomView::handleTap2(ui::GestureRecognizer&) {
    setZoomScale(zoomScale() > 1 ? 1 : kMaximumZoom, true);
}

void PicZoomView::layoutSubviews() {
    ui::ScrollView::layoutSubviews();
    imageView_->setFrame(centeredFrameForSize(imageView_->frame().size));
}

ui::Rect PicZoomView::centeredFrameForSize(ui::Size size) const {
    ui::EdgeInsets inset = contentInset();
    double roomWidth = bounds().width() - inset.left - inset.right;
    double roomHeight = bounds().height() - inset.top - inset.bottom;
    double x = size.width < roomWidth ? (roomWidth - size.width) / 2 : 0;
    double y = size.height < roomHeight ? (roomHeight - size.height) / 2 : 0;
    return {x, y, size.width, size.height};
}

std::shared_ptr<ui::View> PicZoomView::viewForZoomingInScrollView(ui::ScrollView&) {
    return imageView_;
}
