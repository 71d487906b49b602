/*
 * Ties the spinner to the picture: setImage starts it for a null picture and stops it for a real
 * one, then tells the delegate. The delegate is held weakly, so it is locked at each call.
 */
#include "Classes/ShareFunction/OneWPItemView.h"

std::shared_ptr<OneWPItemView> OneWPItemView::create(ui::Rect frame) {
    return std::make_shared<OneWPItemView>(frame);
}

OneWPItemView::OneWPItemView(ui::Rect frame) : ui::ImageView(frame) {
    setUserInteractionEnabled(true);
    activityIndicator_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    activityIndicator_->setFrame({frame.width() / 2 - 10, frame.height() / 2 - 10, 20, 20});
    activityIndicator_->stopAnimating();
    addSubview(activityIndicator_);
}

void OneWPItemView::setImage(std::shared_ptr<const ui::Image> image) {
    bool shown = image != nullptr;
    // Must come before the spinner calls, because activityIndicatorStartAnimating looks at image()
    // to decide whether to spin.
    ui::ImageView::setImage(image);
    if (!shown) {
        activityIndicatorStartAnimating();
        return;
    }
    activityIndicatorStopAnimating();
    if (!isDetail_) {
        ui::Rect box = bounds();
        // In a 320 by 320 box, a 200 by 100 picture is centred at its own size, while a 640 by 100
        // one is scaled down to fit.
        bool tooLarge = image->pixelWidth() > box.width() || image->pixelHeight() > box.height();
        setContentMode(tooLarge ? ui::ContentMode::ScaleAspectFit : ui::ContentMode::Center);
    }
    if (auto d = delegate()) d->oneWPItemViewSetImage(*this);
}

void OneWPItemView::activityIndicatorStartAnimating() {
    ui::Rect box = bounds();
    // Centred again at each start, as the bounds may have changed since construction.
    activityIndicator_->setCenter({box.width() / 2, box.height() / 2});
    if (!image() && !activityIndicator_->isAnimating()) activityIndicator_->startAnimating();
}

void OneWPItemView::activityIndicatorStopAnimating() {
    if (activityIndicator_->isAnimating()) activityIndicator_->stopAnimating();
}

void OneWPItemView::touchesEnded(ui::Point) {
    if (auto d = delegate()) d->oneWPItemViewtouchesEnded(*this);
}
