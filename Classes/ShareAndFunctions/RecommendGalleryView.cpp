/*
 * Shows pictures full screen in a horizontally paging scroll view. With fewer than three pictures
 * each gets its own page; from three on, the three pages in slots_ are reused as a window whose
 * middle slot holds picture currentIndex_. setArray must run before any paging, since it sets the
 * frame and makes the scroll view the rest works on. When a swipe comes to rest, swipeEnded shifts
 * the window by rotating the slots, puts the offset back on the middle page and reloads the
 * pictures. The page control is optional, so each use of it is checked.
 */
#include "Classes/ShareAndFunctions/RecommendGalleryView.h"

#include <algorithm>
#include <cmath>

#include "Classes/ShareFunction/EkPageControl.h"
#include "Classes/ShareFunction/PictureOverlay.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

std::shared_ptr<RecommendGalleryView> RecommendGalleryView::create(ui::Rect frame) {
    return std::make_shared<RecommendGalleryView>(frame);
}

// The base view starts with an empty frame; the given one is kept until setArray applies it.
// setArray does not unhide the view, so that is left to the caller.
RecommendGalleryView::RecommendGalleryView(ui::Rect frame) : ui::View(ui::Rect{}), givenFrame_(frame) {
    setHidden(true);
}

// Needs an object already owned by a shared_ptr, because shared_from_this is used for the delegate
// and the tap. The frame has to be set before bounds() is read, or every page would get zero
// width.
void RecommendGalleryView::setArray(const ns::Array& pictures, int index) {
    pictures_ = pictures;
    currentIndex_ = index;
    setFrame(givenFrame_);
    setBackgroundColor(ui::Color::blackColor());
    const double W = bounds().width(), H = bounds().height();
    contentScrollView_ = ui::ScrollView::create({0, 0, W, H});
    contentScrollView_->setPagingEnabled(true);
    contentScrollView_->setShowsHorizontalScrollIndicator(false);
    contentScrollView_->setShowsVerticalScrollIndicator(false);
    contentScrollView_->setBackgroundColor(ui::Color::clear());
    contentScrollView_->setDelegate(std::static_pointer_cast<RecommendGalleryView>(shared_from_this()));
    insertSubview(contentScrollView_, 0);
    // The scroll view belongs to the gallery and keeps this callable, so a strong pointer here
    // would be a cycle that keeps both alive.
    std::weak_ptr<RecommendGalleryView> weak =
        std::static_pointer_cast<RecommendGalleryView>(shared_from_this());
    contentScrollView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
            if (auto self = weak.lock()) self->handleTap();
        }));
    if (count() < 3)
        singleContentScrollView();
    else
        initScrollViewContext();
}

void RecommendGalleryView::setPageControl(std::shared_ptr<EkPageControl> control) {
    pageControl_ = std::move(control);
    if (pageControl_) pageControl_->setCurrentPage(shownIndex());
}

// Equal minimum and maximum zoom scales switch pinching off. The page gets the gallery as its tap
// handler.
std::shared_ptr<GAScrollView> RecommendGalleryView::makePage(double x) {
    auto page = GAScrollView::create({x, 0, pageWidth(), bounds().height()});
    page->setMinimumZoomScale(1);
    page->setMaximumZoomScale(1);
    page->setPicGallery(std::static_pointer_cast<RecommendGalleryView>(shared_from_this()));
    contentScrollView_->addSubview(page);
    return page;
}

void RecommendGalleryView::singleContentScrollView() {
    const double W = pageWidth();
    contentScrollView_->setContentSize({W * count(), bounds().height()});
    for (int i = 0; i < count(); ++i) {
        auto page = makePage(W * i);
        addScrollViewAtIndex(i, *page);
        plainPages_.push_back(page);
    }
    // The gallery opens on the screenshot that was tapped.
    if (currentIndex_ > 0 && currentIndex_ < count())
        contentScrollView_->setContentOffset({W * currentIndex_, 0});
}

void RecommendGalleryView::initScrollViewContext() {
    const double W = pageWidth();
    const int N = count();
    contentScrollView_->setContentSize({3 * W, bounds().height()});
    for (int slot = 0; slot < 3; ++slot) slots_[slot] = makePage(W * slot);
    // The window must lie inside the pictures, so at either end the middle slot takes the
    // neighbour and the offset selects the outer page. With 5 pictures and index 4, currentIndex_
    // becomes 3 and page 2, so the slots hold 2, 3, 4 and the right one is shown. Index 0 gives
    // currentIndex_ 1 and page 0.
    const int i = std::clamp(currentIndex_, 0, N - 1);
    int page = 1;
    if (i == N - 1) {
        currentIndex_ = N - 2;
        page = 2;
    } else if (i == 0) {
        currentIndex_ = 1;
        page = 0;
    } else {
        currentIndex_ = i;
    }
    updateScrollViewContent();
    // Comes after the content update, which sets the page control to the middle picture; this
    // corrects it when an outer page is shown.
    setShownPage(page);
}

void RecommendGalleryView::setShownPage(int page) {
    contentScrollView_->setContentOffset({pageWidth() * page, 0});
    if (pageControl_) pageControl_->setCurrentPage(shownIndex());
}

// Rounds the offset to the nearest page and counts from the middle slot: currentIndex_ 3 with an
// offset of two widths gives 3 + 2 - 1 = 4. Before setArray, or without pictures, the answer is 0.
int RecommendGalleryView::shownIndex() const {
    if (!contentScrollView_ || count() == 0) return 0;
    const double W = pageWidth();
    const int page = static_cast<int>(std::lround(contentScrollView_->contentOffset().x / W));
    if (count() < 3) return std::clamp(page, 0, count() - 1);
    return currentIndex_ + std::clamp(page, 0, 2) - 1;
}

std::vector<std::shared_ptr<GAScrollView>> RecommendGalleryView::pages() const {
    if (count() < 3) return plainPages_;
    return {slots_.begin(), slots_.end()};
}

void RecommendGalleryView::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) {
    // A drag that goes on decelerating is settled by scrollViewDidEndDecelerating instead, so a
    // swipe is handled once, at rest.
    if (!willDecelerate) swipeEnded();
}

void RecommendGalleryView::scrollViewDidEndDecelerating(ui::ScrollView&) {
    swipeEnded();
}

void RecommendGalleryView::swipeEnded() {
    const int N = count();
    const double W = pageWidth();
    const double x = contentScrollView_->contentOffset().x;
    if (N < 2) return;
    if (N == 2) {
        if (pageControl_) pageControl_->setCurrentPage(x >= W ? 1 : 0);
        return;
    }
    // The page that fills most of the width: with W 320, x 640 gives floor(1.5) + 1 = 2, and x 0
    // gives floor(-0.5) + 1 = 0.
    const int p = static_cast<int>(std::floor((x - W / 2) / W)) + 1;
    if (p == 1) {
        if (pageControl_) pageControl_->setCurrentPage(currentIndex_);
    } else if (p >= 2) {
        // The window already reaches the last picture, so the right page stays on screen and just
        // the dots move.
        if (currentIndex_ == N - 2) {
            if (pageControl_) pageControl_->setCurrentPage(N - 1);
        } else if (currentIndex_ != N - 1) {
            rotateLeftScroll(W);
            // Rotation moved the visible page one width to the left, so the offset jumps back by
            // the same width without animation and the picture seems to stand still.
            contentScrollView_->setContentOffset({W, 0});
            updateScrollViewContent();
        }
    } else {
        if (currentIndex_ == 1) {
            if (pageControl_) pageControl_->setCurrentPage(0);
        } else if (currentIndex_ != 0) {
            rotateRightScroll(W);
            contentScrollView_->setContentOffset({W, 0});
            updateScrollViewContent();
        }
    }
}

void RecommendGalleryView::rotateLeftScroll(double w) {
    if (currentIndex_ >= count() - 1) return;
    ++currentIndex_;
    // The order of slots_ and the frames change together, so that slot i still lies at i * w.
    // Frames 0, 320, 640 become 320, 640, 0 by the reordering, then 0, 320, 640 by the shift, the
    // old left page landing on the right.
    slots_ = {slots_[1], slots_[2], slots_[0]};
    for (const auto& page : slots_) {
        ui::Rect frame = page->frame();
        double x = frame.x() - w;
        if (x < 0) x = 2 * w;
        page->setFrame({x, frame.y(), frame.width(), frame.height()});
    }
}

void RecommendGalleryView::rotateRightScroll(double w) {
    if (currentIndex_ <= 0) return;
    --currentIndex_;
    // The mirror of rotateLeftScroll: the right page would land at 3 * w and goes to 0 instead.
    slots_ = {slots_[2], slots_[0], slots_[1]};
    for (const auto& page : slots_) {
        ui::Rect frame = page->frame();
        double x = frame.x() + w;
        if (x > 2 * w) x = 0;
        page->setFrame({x, frame.y(), frame.width(), frame.height()});
    }
}

void RecommendGalleryView::updateScrollViewContent() {
    const int N = count();
    for (int slot = 0; slot < 3; ++slot) {
        slots_[slot]->setZoomScale(1);
        int k = currentIndex_ - 1 + slot;
        // showNextImage and showBackImage can bring the middle to either end, where the outer slot
        // takes the picture from the other end: of 5 pictures, currentIndex_ 4 fills the slots
        // with 3, 4, 0.
        if (k == N) k = 0;
        if (k == -1) k = N - 1;
        if (k >= 0 && k < N) addScrollViewAtIndex(k, *slots_[slot]);
    }
    if (pageControl_) pageControl_->setCurrentPage(currentIndex_);
}

void RecommendGalleryView::addScrollViewAtIndex(int k, GAScrollView& page) {
    // Pages are reused, so the old picture is cleared first and does not stay visible while the
    // new one loads.
    page.contextImageView()->setImage(nullptr);
    net::WebImage::setImageWithURL(page.contextImageView(),
                                   pictures_[static_cast<size_t>(k)]["picUrl"].description());
}

void RecommendGalleryView::showNextImage() {
    const double W = pageWidth();
    if (count() == 2) {
        if (contentScrollView_->contentOffset().x < W) contentScrollView_->setContentOffset({W, 0}, true);
        if (pageControl_) pageControl_->setCurrentPage(1);
        return;
    }
    if (count() < 3) return;
    // At the last picture the rotation does nothing, and the calls after it just show the middle
    // slot and load the same window again.
    rotateLeftScroll(W);
    contentScrollView_->setContentOffset({W, 0}, true);
    updateScrollViewContent();
}

void RecommendGalleryView::showBackImage() {
    const double W = pageWidth();
    if (count() == 2) {
        if (contentScrollView_->contentOffset().x >= W) contentScrollView_->setContentOffset({0, 0}, true);
        if (pageControl_) pageControl_->setCurrentPage(0);
        return;
    }
    if (count() < 3) return;
    rotateRightScroll(W);
    contentScrollView_->setContentOffset({W, 0}, true);
    updateScrollViewContent();
}

void RecommendGalleryView::handleTap() {
    backBtn();
}

void RecommendGalleryView::backBtn() {
    PictureOverlay::close(*this);
}
