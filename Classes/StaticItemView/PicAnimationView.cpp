/*
 * Shows a list of pictures in a scroll view that users cannot drag, turning them through the
 * inherited page ring. Loading the view picks a layout by the number of pictures and may start
 * play at once; otherwise a tap can start it. A double tap zooms the shown page. Pictures, index,
 * frame and play settings have to be in place before the view loads, because the layout is built
 * from them.
 */
#include "Classes/StaticItemView/PicAnimationView.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

void PicAnimationView::setArray(const std::vector<std::string>& pictures, int index) {
    // Only stores the values: pages already built are not refilled from here. The index is not
    // checked against the list.
    allObjectsArray_ = pictures;
    currentIndex_ = index;
}

void PicAnimationView::loadView() {
    setView(ui::View::create(frame_));
}

void PicAnimationView::viewDidLoad() {
    auto& v = *view();
    v.setFrame(frame_);
    v.setBackgroundColor(ui::Color::clear());
    contentScrollView_ = ui::ScrollView::create({0, 0, frame_.width(), frame_.height()});
    contentScrollView_->setScrollEnabled(false);
    contentScrollView_->setClipsToBounds(true);
    contentScrollView_->setShowsHorizontalScrollIndicator(false);
    contentScrollView_->setShowsVerticalScrollIndicator(false);
    auto self = std::static_pointer_cast<PicAnimationView>(shared_from_this());
    contentScrollView_->setDelegate(
        std::shared_ptr<ui::ScrollViewDelegate>(self, static_cast<ui::ScrollViewDelegate*>(this)));
    v.insertSubview(contentScrollView_, 0);
    // The gesture handlers hold this object weakly so that they do not keep it alive; each takes a
    // strong pointer for the length of its call.
    std::weak_ptr<PicAnimationView> weak = self;
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto s = weak.lock()) s->handleTap();
    });
    auto doubleTap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto s = weak.lock()) {
            // Neither waits for the other: a double tap is also a single tap.
            s->handleTap();
            s->handleTap2();
        }
    });
    doubleTap->setNumberOfTapsRequired(2);
    contentScrollView_->addGestureRecognizer(tap);
    contentScrollView_->addGestureRecognizer(doubleTap);
    // A ring needs at least two pictures; one gets a single page and none leaves the scroll view
    // empty.
    if (pictureCount() < 2) {
        if (pictureCount() == 1) singleContentScrollView();
    } else {
        initScrollViewContext();
    }
    if (autoPlayDicty_["autoPlayFlag"].description() == "1" && pictureCount() >= 2) play();
}

void PicAnimationView::play() {
    auto self = std::static_pointer_cast<PicAnimationView>(shared_from_this());
    // The pointer shares ownership with this object but points at its ring base, which is the type
    // startPlay() takes, there as a weak pointer.
    startPlay(autoPlayDicty_["playDuration"].description(), autoPlayDicty_["playTimes"].description(),
              std::shared_ptr<GalleryPageRing>(self, static_cast<GalleryPageRing*>(this)));
}

void PicAnimationView::addScrollViewAtIndex(int k, GAScrollView& page) {
    auto& picture = page.contextImageView();
    // Cleared first, so that a page reused for a picture without a path ends up blank instead of
    // showing its previous one.
    picture->setImage(nullptr);
    auto path = ConfigValue::resourcePath(AppState::shared().clientResourcesDir,
                                          allObjectsArray_[static_cast<size_t>(k)]);
    if (!path) return;
    // The image loader's memory cache, shared with every other picture of the client: a looping
    // animation reads each file once.
    auto& cache = net::ImageCache::shared();
    std::shared_ptr<const ui::Image> image = cache.imageFromMemoryCache(*path);
    if (!image) {
        image = ui::Image::imageWithContentsOfFile(*path);
        cache.storeImage(image, *path, false);
    }
    picture->setImage(image);
}

void PicAnimationView::showNextImage() {
    // The slots are empty when no ring was built, as with fewer than two pictures.
    if (!gaScrollView_[0]) return;
    double w = contentScrollView_->bounds().width();
    // The ring turns before the scroll and the refill, so both work on the new order. The target
    // offset is one width, the middle slot: 320 for a view 320 wide.
    rotateLeftScroll(w);
    contentScrollView_->setContentOffset({w, 0}, true);
    updateScrollViewContent();
}

void PicAnimationView::handleTap() {
    // A tap starts play only if autoplay is "0", no timer exists and the pass counter is zero, so
    // further taps during play do not start a second timer.
    if (autoPlayDicty_["autoPlayFlag"].description() == "0" && pictureCount() >= 2 && playTimes_ == 0 &&
        !playTimer_)
        play();
}

void PicAnimationView::handleTap2() {
    // Any zoom above 1 goes back to 1; otherwise the page zooms to 2.5.
    auto toggle = [](GAScrollView& page) { page.setZoomScale(page.zoomScale() > 1 ? 1 : 2.5, true); };
    if (pictureCount() != 1) {
        if (gaScrollView_[1]) toggle(*gaScrollView_[1]);
        return;
    }
    // A single picture's page is looked up among the subviews rather than in the ring's slots;
    // subviews of other types are passed over.
    for (auto& sub : contentScrollView_->subviews())
        if (auto page = std::dynamic_pointer_cast<GAScrollView>(sub)) toggle(*page);
}
