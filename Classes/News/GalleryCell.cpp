/*
 * Shows the gallery items of a news list as one row, either a single tappable picture or a cycling
 * scroll view, under a title bar. fillData chooses between the two by the number of items and
 * takes down the other one when it switches. The scroll view gets its pages from the cell through
 * the CycleDelegate methods and reports the current page, which updates the bar. Taps from both
 * forms reach the list through the weak delegate.
 */
#include "Classes/News/GalleryCell.h"

#include "Classes/News/NewsCellStyle.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

std::shared_ptr<GalleryCell> GalleryCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<GalleryCell>(reuseIdentifier);
}

GalleryCell::GalleryCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    // The bar covers 128 to 160, the lowest 32 points of the picture.
    titleBar_ = ui::ImageView::create({0, 128, 320, 32});
    // Touches on the bar pass through to the picture below, so a tap there still opens the item.
    titleBar_->setUserInteractionEnabled(false);
    badge_ = ui::ImageView::create({10, 8, 26, 15});
    titleLabel_ = ui::Label::create({39, 8, 252, 16});
    titleLabel_->setBackgroundColor(ui::Color::clear());
    titleLabel_->setFont(ui::Font::systemFont(16));
    titleBar_->addSubview(badge_);
    titleBar_->addSubview(titleLabel_);
    rowLine_ = ui::ImageView::create();
    contentView()->addSubview(titleBar_);
    contentView()->addSubview(rowLine_);
}

GalleryCell::~GalleryCell() {
    // Stops the cycling timer with the cell, so it doesn't go on firing for a row that is gone.
    if (galleryView_ && galleryView_->animationTimer()) galleryView_->animationTimer()->invalidate();
}

std::shared_ptr<ui::ImageView> GalleryCell::pictureFor(const DynamicInfoCellInfo& item) {
    auto view = NewsCellStyle::croppingPicture();
    view->setFrame({0, 0, 320, 160});
    NewsCellStyle::loadPicture(view, item.picUrl, "");
    return view;
}

void GalleryCell::fillData() {
    // With no items the row keeps what it showed before, styling included.
    if (cellInfoArray_.empty()) return;
    if (cellInfoArray_.size() == 1) {
        showTheFirstPic();
    } else {
        if (single_) single_->removeFromSuperview();
        pictures_.clear();
        // The pictures are rebuilt before startDelegate because fetchContentViewAtIndex serves the
        // pages from this array.
        for (const auto& item : cellInfoArray_) pictures_.push_back(pictureFor(item));
        // The scroll view is made once and kept for later fills. It can't be made in the
        // constructor, since shared_from_this needs an owning shared_ptr.
        if (!galleryView_) {
            galleryView_ = CycleScrollView::create({0, 0, 320, 160}, kInterval);
            galleryView_->setDelegate(std::static_pointer_cast<GalleryCell>(shared_from_this()));
            contentView()->insertSubviewBelowSubview(galleryView_, titleBar_);
            showStatusWithIndex(0);
        }
        galleryView_->startDelegate();
    }
    if (pageInfo_) {
        const auto& info = *pageInfo_;
        titleLabel_->setFont(info.galleryTextBold ? ui::Font::boldSystemFont(16) : ui::Font::systemFont(16));
        titleLabel_->setTextColor(NewsCellStyle::textColour(info.galleryTextColor, ""));
        ComponentStyle::apply(*titleBar_, static_cast<int>(info.titleBgType), info.titleBgColor,
                              info.titleBgPic, info.titleBgAlpha);
        rowLine_->setFrame({0, 160, bounds().width(), info.rowLineHeight});
        NewsCellStyle::applyRowLine(*rowLine_, info);
    }
}

void GalleryCell::showTheFirstPic() {
    if (galleryView_) {
        // The timer is stopped before the scroll view is let go, as the destructor can no longer
        // reach it after the reset.
        if (galleryView_->animationTimer()) galleryView_->animationTimer()->invalidate();
        galleryView_->removeFromSuperview();
        galleryView_.reset();
    }
    if (single_) single_->removeFromSuperview();
    single_ = pictureFor(cellInfoArray_[0]);
    single_->setUserInteractionEnabled(true);
    // The cell owns the picture and the picture its recognizer, so a strong capture here would
    // keep the cell alive for good.
    std::weak_ptr<GalleryCell> weak = std::static_pointer_cast<GalleryCell>(shared_from_this());
    single_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock())
            if (auto delegate = me->delegate_.lock()) delegate->galleryTapDelegate(0);
    }));
    contentView()->insertSubviewBelowSubview(single_, titleBar_);
    showStatusWithIndex(0);
}

void GalleryCell::showStatusWithIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(cellInfoArray_.size())) return;
    const auto& item = cellInfoArray_[static_cast<size_t>(index)];
    switch (NewsCellStyle::showBadge(*badge_, item.status, "_l")) {
        case NewsCellStyle::Badge::None:
            // Without a badge the title moves left to 15; beside one it starts at 39, 3 points
            // after the badge's right edge at 36. An unknown status leaves the frame alone.
            titleLabel_->setFrame({15, 8, 252, 16});
            break;
        case NewsCellStyle::Badge::Shown:
            titleLabel_->setFrame({39, 8, 252, 16});
            break;
        case NewsCellStyle::Badge::Unknown:
            break;
    }
    titleLabel_->setText(item.title);
}

// Matches the length of pictures_ once fillData has run with two or more items.
int64_t GalleryCell::totalPagesCount() {
    return static_cast<int64_t>(cellInfoArray_.size());
}

std::shared_ptr<ui::View> GalleryCell::fetchContentViewAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(pictures_.size())) return nullptr;
    return pictures_[static_cast<size_t>(index)];
}

void GalleryCell::tapActionBlock(int64_t index) {
    if (auto delegate = delegate_.lock()) delegate->galleryTapDelegate(static_cast<int>(index));
}

// Keeps the badge and title in step with the picture that the scroll view has moved to.
void GalleryCell::currentPage(int64_t index) {
    showStatusWithIndex(index);
}

void GalleryCell::finishLoad() {
    if (auto delegate = delegate_.lock()) delegate->finishLoadImage();
}
