/*
 * Draws one or several gallery pictures under a title strip and passes taps on to a delegate. The
 * owner sets the products and page settings, then calls fillData, which shows either a plain
 * picture or a cycling view. The cycling view calls back for its pages and reports the current
 * one, and the strip then follows through showTitleOf. Both picture views are created on first
 * need and afterwards hidden or shown, so a reused cell can change between them.
 */
#include "Classes/Products/ProductGalleryCell.h"

#include "Classes/Products/ProductLook.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

std::shared_ptr<ProductGalleryCell> ProductGalleryCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<ProductGalleryCell>(reuseIdentifier);
}

// Sets up just the strip with its badge and title. The picture views wait for fillData, since they
// need shared_from_this, which is not usable inside a constructor.
ProductGalleryCell::ProductGalleryCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    strip_ = ui::ImageView::create({0, 128, 320, 32});
    badge_ = ui::ImageView::create({10, 8, 26, 15});
    title_ = ProductLook::label({39, 8, 252, 16}, ui::Font::systemFont(16), ui::Color::whiteColor());
    strip_->addSubview(badge_);
    strip_->addSubview(title_);
    contentView()->addSubview(strip_);
}

// With no products it returns at once and leaves the earlier content in place.
void ProductGalleryCell::fillData() {
    if (cellInfoArray_.empty()) return;
    // The default strip colour goes on first. Types 0, 1 and 2 then replace it through applyStyle,
    // so type 0 gives a clear strip, while a type such as 5 keeps the default.
    strip_->setBackgroundColor(ProductLook::color("282828", 0.6));
    if (pageInfo_) {
        const auto type = pageInfo_->titleBgType;
        if (type == 0 || type == 1 || type == 2)
            ProductLook::applyStyle(strip_, type, pageInfo_->titleBgColor, pageInfo_->titleBgAlpha,
                                    pageInfo_->titleBgPic);
    }
    if (cellInfoArray_.size() == 1) {
        if (cycle_) cycle_->setHidden(true);
        if (!single_) {
            single_ = ui::ImageView::create({0, 0, 320, kHeight});
            single_->setUserInteractionEnabled(true);
            // The recogniser belongs to a picture that the cell owns; a strong pointer here would
            // form a cycle and keep the cell alive.
            std::weak_ptr<ProductGalleryCell> weak =
                std::static_pointer_cast<ProductGalleryCell>(shared_from_this());
            single_->addGestureRecognizer(
                std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
                    if (auto me = weak.lock())
                        if (auto d = me->delegate_.lock()) d->galleryTapDelegate(0);
                }));
            // Inserted below the strip, as a view simply added on top would cover the title.
            contentView()->insertSubviewBelowSubview(single_, strip_);
        }
        single_->setHidden(false);
        single_->setContentMode(ui::ContentMode::ScaleAspectFit);
        ProductLook::setPicture(single_, cellInfoArray_[0]->galleryPic);
        showTitleOf(0);
        return;
    }
    if (single_) single_->setHidden(true);
    // The pictures are rebuilt in product order before startDelegate runs, so that page index i
    // matches product i when the cycling view asks for it.
    pictures_.clear();
    for (const auto& product : cellInfoArray_) {
        auto picture = ui::ImageView::create({0, 0, 320, kHeight});
        picture->setContentMode(ui::ContentMode::ScaleAspectFit);
        ProductLook::setPicture(picture, product->galleryPic, "def_banner_images");
        pictures_.push_back(picture);
    }
    if (!cycle_) {
        cycle_ = CycleScrollView::create({0, 0, 320, kHeight}, 3);
        cycle_->setDelegate(std::static_pointer_cast<ProductGalleryCell>(shared_from_this()));
        cycle_->setBackgroundColor(ui::Color::whiteColor());
        contentView()->insertSubviewBelowSubview(cycle_, strip_);
        showTitleOf(0);
    }
    cycle_->setHidden(false);
    cycle_->startDelegate();
}

std::shared_ptr<ui::View> ProductGalleryCell::fetchContentViewAtIndex(int64_t index) {
    // Checks against the pictures, not the products, because setCellInfoArray may have changed the
    // products since the last fillData. An index outside gives an empty view of page size instead
    // of null.
    if (index < 0 || index >= static_cast<int64_t>(pictures_.size()))
        return ui::View::create({0, 0, 320, kHeight});
    return pictures_[static_cast<size_t>(index)];
}

void ProductGalleryCell::tapActionBlock(int64_t index) {
    // With a single product the plain picture's own recogniser reports the tap as index 0, so this
    // path stays silent.
    if (cellInfoArray_.size() < 2) return;
    if (auto d = delegate_.lock()) d->galleryTapDelegate(index);
}

void ProductGalleryCell::finishLoad() {
    if (auto d = delegate_.lock()) d->finishLoadImage();
}

// Sets picture, visibility, frame, font, colour and text together, so nothing of the previously
// shown product remains. An index outside the products changes nothing.
void ProductGalleryCell::showTitleOf(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(cellInfoArray_.size())) return;
    const auto& product = cellInfoArray_[static_cast<size_t>(index)];
    const int code = ns::textIntValue(product->status);
    // Every value is set for each product: a code without picture shows the title at x 15.
    badge_->setImage(ProductLook::badgePicture(code));
    badge_->setHidden(code < 1 || code > 3);
    // With a badge the title starts at 39: badge x 10 plus width 26 plus a gap of 3. Code 2 gives
    // x 39, code 0 gives x 15.
    title_->setFrame({code >= 1 && code <= 3 ? 39.0 : 15.0, 8, 252, 16});
    const bool bold = pageInfo_ && pageInfo_->galleryTextBold;
    title_->setFont(bold ? ui::Font::boldSystemFont(16) : ui::Font::systemFont(16));
    const bool white = !pageInfo_ || pageInfo_->text1Color.empty() || pageInfo_->galleryTextColor.empty();
    title_->setTextColor(white ? ui::Color::whiteColor() : ProductLook::color(pageInfo_->galleryTextColor));
    title_->setText(product->title);
}
