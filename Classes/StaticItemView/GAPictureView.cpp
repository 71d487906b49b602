/*
 * Keeps a picture and its spinner in step: setting an empty image starts the spinner, setting a
 * real one stops it, picks a content mode and then calls onSetImage. Touches are passed on through
 * onTouchesEnded.
 */
#include "Classes/StaticItemView/GAPictureView.h"

std::shared_ptr<GAPictureView> GAPictureView::create(ui::Rect frame) {
    auto view = std::make_shared<GAPictureView>(frame);
    // The constructor makes the spinner but only this step attaches it, so build the view through
    // create.
    view->addSubview(view->activityIndicator_);
    return view;
}

GAPictureView::GAPictureView(ui::Rect frame) : ui::ImageView(frame) {
    setUserInteractionEnabled(true);
    activityIndicator_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    activityIndicator_->setFrame({frame.width() / 2 - 10, frame.height() / 2 - 10, 20, 20});
}

void GAPictureView::setImage(std::shared_ptr<const ui::Image> image) {
    // The base class must hold the new image first, because the start method below does nothing
    // while an image is present.
    ui::ImageView::setImage(image);
    if (!image) {
        activityIndicatorStartAnimating();
        return;
    }
    activityIndicatorStopAnimating();
    if (!isDetail_) {
        // In a 200 by 100 view, a 300 by 50 picture is scaled to fit, while a 100 by 50 one stays
        // unscaled in the centre.
        bool larger = image->pixelWidth() > bounds().width() || image->pixelHeight() > bounds().height();
        setContentMode(larger ? ui::ContentMode::ScaleAspectFit : ui::ContentMode::Center);
    }
    if (onSetImage) onSetImage();
}

void GAPictureView::activityIndicatorStartAnimating() {
    // The bounds may have changed since construction, so the spinner is centred again.
    activityIndicator_->setCenter({bounds().width() / 2, bounds().height() / 2});
    if (!ImageView::image() && !activityIndicator_->isAnimating()) activityIndicator_->startAnimating();
}

void GAPictureView::activityIndicatorStopAnimating() {
    if (activityIndicator_->isAnimating()) activityIndicator_->stopAnimating();
}

void GAPictureView::touchesEnded(ui::Point) {
    if (onTouchesEnded) onTouchesEnded();
}
