/*
 * Shows one picture in a zooming scroll view, shrunk to fit and centred, with a double tap
 * switching between the smallest and largest zoom. Views have to come from create, since the
 * constructor sets up neither the delegate nor the tap.
 */
#include "Classes/ShareFunction/PicZoomView.h"

#include "Platform/UIKit/TapGestureRecognizer.h"

std::shared_ptr<PicZoomView> PicZoomView::create(ui::Rect frame) {
    auto view = std::make_shared<PicZoomView>(frame);
    view->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(view));
    // A strong pointer here would form a cycle: view, recognizer, handler, view.
    std::weak_ptr<PicZoomView> weak = view;
    auto doubleTap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& r) {
        if (auto self = weak.lock()) self->handleTap2(r);
    });
    doubleTap->setNumberOfTapsRequired(2);
    view->addGestureRecognizer(doubleTap);
    return view;
}

PicZoomView::PicZoomView(ui::Rect frame) : CenteringZoomView(frame) {
    imageView_ = ui::ImageView::create({0, 0, frame.width(), frame.height()});
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    addSubview(imageView_);
}

void PicZoomView::setImage(std::shared_ptr<const ui::Image> image) {
    // Zoom goes back to 1 first, as the frame and content size below are computed for that scale.
    setZoomScale(1);
    image_ = std::move(image);
    imageView_->setImage(image_);
    ui::Size size =
        image_ ? ui::Size{double(image_->pixelWidth()), double(image_->pixelHeight())} : ui::Size{};
    double w = bounds().width(), h = bounds().height();
    // The two limits apply in turn: 600 x 1200 in a 300 x 400 view becomes 300 x 600, then 200 x
    // 400. Smaller pictures keep their pixel size.
    if (size.width > w && size.width > 0) size = {w, size.height * w / size.width};
    if (size.height > h && size.height > 0) size = {size.width * h / size.height, h};
    imageView_->setFrame(centeredFrameForSize(size));
    setContentSize(size);
}

void PicZoomView::handleTap2(ui::GestureRecognizer&) {
    setZoomScale(zoomScale() > kMinimumZoom ? kMinimumZoom : kMaximumZoom, true);
}
