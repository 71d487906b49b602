/*
 * Shows an endless gallery with three pages in a ring and one more beyond each end. The middle
 * page, gaScrollView_[1], carries the picture at currentIndex_. After a swipe the pages change
 * places, the offset jumps back to the middle and all five pages are refilled, so there is always
 * a neighbour on both sides. A repeating timer calls playStep for automatic play, and playTimes_
 * counts the passes left.
 */
#include "Classes/StaticItemView/GalleryPageRing.h"

#include <algorithm>
#include <cmath>

GalleryPageRing::~GalleryPageRing() {
    stopPlay();
}

// The duration is a total in milliseconds and the result is seconds per picture: "8000" for 4
// pictures gives 8000 / 4000 = 2. Zero pictures, or a result under 0.3, gives 0.3.
double GalleryPageRing::playInterval(const std::string& playDuration, int pictureCount) {
    int divisor = pictureCount * 1000;
    double interval = divisor == 0 ? 0 : ns::textDoubleValue(playDuration) / divisor;
    return interval < 0.3 ? 0.3 : interval;
}

std::shared_ptr<GAScrollView> GalleryPageRing::makePage(int slot) {
    double w = contentScrollView_->bounds().width(), h = contentScrollView_->bounds().height();
    auto page = GAScrollView::create(pageFrame(slot, w, h));
    // Slots -1 to 3 become tags 0 to 4.
    page->setTag(slot + 1);
    preparePage(*page);
    contentScrollView_->addSubview(page);
    return page;
}

void GalleryPageRing::initScrollViewContext() {
    double w = contentScrollView_->bounds().width(), h = contentScrollView_->bounds().height();
    contentScrollView_->setContentSize({3 * w, h});
    startScrollView_ = makePage(-1);
    endScrollView_ = makePage(3);
    // The ring is filled after the two end pages, so a set gaScrollView_[0] means that all five
    // exist; updateScrollViewContent relies on that.
    for (int k = 0; k < 3; ++k) gaScrollView_[static_cast<size_t>(k)] = makePage(k);
    contentScrollView_->setContentOffset({w, 0}, false);
    updateScrollViewContent();
}

// The content is only one page wide, so there is no neighbour to scroll to. The page is returned
// and not stored in the ring, so without initScrollViewContext both updateScrollViewContent and
// swipeEnded return early.
std::shared_ptr<GAScrollView> GalleryPageRing::singleContentScrollView() {
    double w = contentScrollView_->bounds().width(), h = contentScrollView_->bounds().height();
    contentScrollView_->setContentSize({w, h});
    auto page = GAScrollView::create({0, 0, w, h});
    page->setTag(0);
    preparePage(*page);
    contentScrollView_->addSubview(page);
    addScrollViewAtIndex(0, *page);
    return page;
}

void GalleryPageRing::updateScrollViewContent() {
    int n = pictureCount();
    if (n == 0 || !gaScrollView_[0]) return;
    int i = currentIndex_;
    for (auto& page : gaScrollView_) page->setZoomScale(1);
    // In C++ the remainder of a negative number is negative, hence the added n: with 4 pictures,
    // -1 becomes (-1 + 4) % 4 = 3.
    auto wrap = [n](int k) { return ((k % n) + n) % n; };
    addScrollViewAtIndex(wrap(i - 1), *gaScrollView_[0]);
    addScrollViewAtIndex(i, *gaScrollView_[1]);
    addScrollViewAtIndex(wrap(i + 1), *gaScrollView_[2]);
    addScrollViewAtIndex(wrap(i - 2), *startScrollView_);
    addScrollViewAtIndex(wrap(i + 2), *endScrollView_);
    contentDidUpdate();
}

// Shifts the ring by one page and sends the page that falls off one end to the other. With w 320
// and inset 10, pages at 10, 330 and 650 moved by -320 land at 650, 10 and 330.
void GalleryPageRing::movePages(double dx, double w) {
    double inset = pageInset();
    for (auto& page : gaScrollView_) {
        ui::Rect f = page->frame();
        double x = f.x() + dx;
        if (x < 0)
            x = 2 * w + inset;
        else if (x > 2 * w + inset)
            x = inset;
        page->setFrame({x, f.y(), f.width(), f.height()});
    }
}

void GalleryPageRing::rotateLeftScroll(double w) {
    int n = pictureCount();
    if (currentIndex_ < n - 1) {
        ++currentIndex_;
    } else {
        currentIndex_ = 0;
        // Each pass from the last picture to the first uses up one play, including one made by
        // hand. From 2, the first pass leaves 1 and the second stops the timer; a count of 0 turns
        // negative and does not stop it.
        int32_t before = playTimes_--;
        if (before == 1) stopPlay();
    }
    // The array turns together with the frames, so index 1 remains the page in the middle slot.
    gaScrollView_ = {gaScrollView_[1], gaScrollView_[2], gaScrollView_[0]};
    movePages(-w, w);
}

void GalleryPageRing::rotateRightScroll(double w) {
    int n = pictureCount();
    currentIndex_ = currentIndex_ < 1 ? n - 1 : currentIndex_ - 1;
    gaScrollView_ = {gaScrollView_[2], gaScrollView_[0], gaScrollView_[1]};
    movePages(w, w);
}

void GalleryPageRing::swipeEnded() {
    if (pictureCount() == 1 || !gaScrollView_[0]) return;
    double w = contentScrollView_->bounds().width();
    // Rounds the offset to the nearest page: with w 320, offsets 0, 320 and 640 give 0, 1 and 2.
    // Page 1 is the middle, so no turn is needed.
    int p = static_cast<int>(std::floor((contentScrollView_->contentOffset().x - w / 2) / w)) + 1;
    if (p == 0)
        rotateRightScroll(w);
    else if (p != 1)
        rotateLeftScroll(w);
    // The pages have just moved by one width, so an unanimated jump of the same width keeps the
    // same picture in view.
    contentScrollView_->setContentOffset({w, 0}, false);
    updateScrollViewContent();
}

void GalleryPageRing::startPlay(const std::string& playDuration, const std::string& playTimes,
                                std::weak_ptr<GalleryPageRing> self) {
    // Ends a running timer first, so that two never step the ring at once. The interval is fixed
    // from the present picture count; call this again if the count changes.
    stopPlay();
    playTimer_ = ns::RunLoop::main().scheduleTimer(playInterval(playDuration, pictureCount()), true,
                                                   [self](ns::Timer&) {
                                                       if (auto ring = self.lock()) ring->playStep();
                                                   });
    int times = ns::textIntValue(playTimes);
    // A count of 0 leaves playTimes_ at its earlier value.
    if (times != 0) playTimes_ = times;
}

void GalleryPageRing::stopPlay() {
    if (playTimer_) playTimer_->invalidate();
    playTimer_.reset();
}
