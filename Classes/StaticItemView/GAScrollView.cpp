/*
 * Wires a zoomable page to its one picture view: setting a picture refits the page, and a touch
 * that ends on it is passed to the gallery and then opens the record's page. The page acts as its
 * own scroll delegate.
 */
#include "Classes/StaticItemView/GAScrollView.h"

#include <cmath>

#include "Classes/StaticItemView/PageLink.h"

std::shared_ptr<GAScrollView> GAScrollView::create(ui::Rect frame) {
    auto page = std::make_shared<GAScrollView>(frame);
    page->setBackgroundColor(ui::Color::clear());
    page->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(page));
    auto picture = GAPictureView::create({0, 0, frame.width(), frame.height()});
    picture->setBackgroundColor(ui::Color::clear());
    picture->activityIndicator()->setStyle(ui::ActivityIndicatorViewStyle::White);
    // Keeps the aspect fit mode set below from being replaced each time a picture is set.
    picture->setIsDetail(true);
    picture->setUserInteractionEnabled(true);
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    picture->setCenter({frame.width() / 2, frame.height() / 2});
    // The page owns the picture and the picture owns these callbacks, so a strong pointer here
    // would keep the page alive forever.
    std::weak_ptr<GAScrollView> weak = page;
    picture->onSetImage = [weak] {
        if (auto p = weak.lock()) p->oneWPItemViewSetImage();
    };
    picture->onTouchesEnded = [weak] {
        if (auto p = weak.lock()) p->oneWPItemViewtouchesEnded();
    };
    page->contextImageView_ = picture;
    page->addSubview(picture);
    return page;
}

void GAScrollView::oneWPItemViewSetImage() {
    // Zoom goes back to 1 first, so the new frame is not laid out under the previous picture's
    // scale.
    setZoomScale(1);
    auto& image = contextImageView_->image();
    if (!image || image->pixelHeight() == 0) return;
    double iw = image->pixelWidth(), ih = image->pixelHeight();
    double vw = bounds().width(), vh = bounds().height();
    // The wider shape is bound by width, the other by height. In a 320 by 480 page, a 1000 by 500
    // picture becomes 320 by 160, and a 400 by 800 one becomes 240 by 480.
    ui::Size size = iw / ih > vw / vh ? ui::Size{vw, vw * ih / iw} : ui::Size{vh * iw / ih, vh};
    size = {std::ceil(size.width), std::ceil(size.height)};
    contextImageView_->setFrame({0, 0, size.width, size.height});
    contextImageView_->setCenter({vw / 2, vh / 2});
    setContentSize(size);
}

void GAScrollView::oneWPItemViewtouchesEnded() {
    if (auto gallery = picGallery_.lock()) gallery->handleTap();
    if (auto record = contextImageView_->object())
        ScreenDirectory::open(screens::shell::page, record->nPageid, record->nPageType,
                              mainController_.lock());
}
