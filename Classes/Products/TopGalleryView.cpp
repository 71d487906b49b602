/*
 * Builds the picture carousel and connects the page ring to its pictures. With two or more
 * pictures the ring's pages are set up; with fewer there is a single page and no ring. When a
 * swipe ends, the ring works out the new position, and contentDidUpdate passes currentIndex_ to
 * the page indicator.
 */
#include "Classes/Products/TopGalleryView.h"

#include "Platform/Net/WebImage.h"

std::shared_ptr<TopGalleryView> TopGalleryView::create(ui::Rect frame, std::vector<std::string> imageArray) {
    auto view = std::make_shared<TopGalleryView>(frame, std::move(imageArray));
    const double w = frame.width(), h = frame.height();
    auto scroll = GAScrollView::create({0, 0, w, h});
    scroll->setPagingEnabled(true);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(view));
    view->contentScrollView_ = scroll;
    view->addSubview(scroll);
    view->pageControl_ = ui::PageControl::create({0, h - 20, w, 10});
    view->pageControl_->setNumberOfPages(static_cast<long>(view->imageArray_.size()));
    view->pageControl_->setCurrentPage(0);
    view->addSubview(view->pageControl_);
    if (view->imageArray_.size() < 2)
        view->single_ = view->singleContentScrollView();
    else
        view->initScrollViewContext();
    return view;
}

TopGalleryView::TopGalleryView(ui::Rect frame, std::vector<std::string> imageArray)
    : ui::View(frame), imageArray_(std::move(imageArray)) {}

void TopGalleryView::addScrollViewAtIndex(int k, GAScrollView& page) {
    const auto& picture = page.contextImageView();
    // Pages are reused for other pictures, so the old one is cleared before the new one loads; an
    // index outside the pictures leaves the page blank.
    picture->setImage(nullptr);
    if (k < 0 || k >= pictureCount()) return;
    net::WebImage::setImageWithURL(picture, imageArray_[static_cast<size_t>(k)]);
}

void TopGalleryView::contentDidUpdate() {
    pageControl_->setCurrentPage(currentIndex_);
}

void TopGalleryView::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) {
    // A drag ends either here, when the content stops at once, or in scrollViewDidEndDecelerating.
    // Testing willDecelerate keeps swipeEnded to one call per swipe.
    if (!willDecelerate) swipeEnded();
}

void TopGalleryView::scrollViewDidEndDecelerating(ui::ScrollView&) {
    swipeEnded();
}
