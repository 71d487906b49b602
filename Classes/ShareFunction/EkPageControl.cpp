/*
 * Repaints the dots as pictures after each change of page or picture. Both page methods let the
 * base class act first, because updateDots compares each dot with currentPage().
 */
#include "Classes/ShareFunction/EkPageControl.h"

#include "Platform/UIKit/ImageView.h"

void EkPageControl::setCurrentPage(long page) {
    ui::PageControl::setCurrentPage(page);
    updateDots();
}

void EkPageControl::updateCurrentPageDisplay() {
    ui::PageControl::updateCurrentPageDisplay();
    updateDots();
}

void EkPageControl::setImageNormal(std::shared_ptr<const ui::Image> image) {
    mImageNormal_ = std::move(image);
    updateDots();
}

void EkPageControl::setImageCurrent(std::shared_ptr<const ui::Image> image) {
    mImageCurrent_ = std::move(image);
    updateDots();
}

void EkPageControl::updateDots() {
    // With neither picture set, the dots stay as the base class drew them.
    if (!mImageNormal_ && !mImageCurrent_) return;
    const auto& dots = subviews();
    for (size_t i = 0; i < dots.size(); ++i) {
        const auto& dot = dots[i];
        dot->setBounds({0, 0, 5, 5});
        const auto& picture = static_cast<long>(i) == currentPage() ? mImageCurrent_ : mImageNormal_;
        if (auto imageView = std::dynamic_pointer_cast<ui::ImageView>(dot)) {
            imageView->setImage(picture);
        } else {
            // A dot that is no image view shows its picture as a background pattern, and becomes
            // clear when that picture is missing.
            dot->setBackgroundColor(picture ? ui::Color::patternImage(picture) : ui::Color::clear());
        }
    }
}
