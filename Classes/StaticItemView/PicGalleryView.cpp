/*
 * Builds a horizontal picture pager on top of GalleryPageRing, with a layout chosen by the
 * variant. The pictures and play settings must be set before the view loads, because viewDidLoad
 * reads them to choose between a single page and the ring and to start auto play. The ring's hooks
 * are answered here: preparePage dresses a page, addScrollViewAtIndex puts a record on it, and
 * contentDidUpdate refreshes the position display. Finished swipes go to swipeEnded, while auto
 * play and the next and back calls rotate the ring themselves. A long press works on
 * currentScrollView_, the page last filled for currentIndex_.
 */
#include "Classes/StaticItemView/PicGalleryView.h"

#include <cmath>

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/EkPageControl.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Net/WebImage.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/LongPressGestureRecognizer.h"
#include "Platform/UIKit/Window.h"

namespace {
constexpr double kCaptionHeight = 34;
constexpr double kCounterHeight = 44;
}  // namespace

PicGalleryView::PicGalleryView(ui::Rect frame, Variant variant) : variant_(variant), frame_(frame) {}

// The index is a zero-based position in the list and is stored as given, without a range check or
// a reload of pages already shown.
void PicGalleryView::setArray(const std::vector<std::shared_ptr<PicGalleryItem>>& pictures, int index) {
    allObjectsArray_ = pictures;
    currentIndex_ = index;
}

void PicGalleryView::setPageControl(std::shared_ptr<EkPageControl> control) {
    pageControl_ = std::move(control);
}

void PicGalleryView::loadView() {
    setView(ui::View::create(frame_));
}

void PicGalleryView::viewDidLoad() {
    // The full item width is kept here because the next step may narrow frame_, and the counter
    // bar still needs it. For Neighbours an item at x 0 and 320 wide becomes x 40 and width 240,
    // leaving 40 on either side. The narrowing works on frame_ itself, so it must run once.
    double itemWidth = frame_.width();
    if (variant_ == Variant::Neighbours)
        frame_ = {frame_.x() + itemWidth / 8, frame_.y(), 3 * itemWidth / 4, frame_.height()};
    auto& v = *view();
    v.setFrame(frame_);
    v.setBackgroundColor(ui::Color::clear());
    contentScrollView_ = ui::ScrollView::create({0, 0, frame_.width(), frame_.height()});
    contentScrollView_->setPagingEnabled(true);
    contentScrollView_->setShowsHorizontalScrollIndicator(false);
    contentScrollView_->setShowsVerticalScrollIndicator(false);
    // The delegate pointers share ownership with this object but point at one of its base parts.
    // This needs an object already held by a shared_ptr, so it cannot be done in the constructor.
    auto self = std::static_pointer_cast<PicGalleryView>(shared_from_this());
    contentScrollView_->setDelegate(
        std::shared_ptr<ui::ScrollViewDelegate>(self, static_cast<ui::ScrollViewDelegate*>(this)));
    // Neighbours turns clipping off on both the scroll view and its parent; clipping in either one
    // would cut off the pages that show in the margins.
    bool clips = variant_ != Variant::Neighbours;
    contentScrollView_->setClipsToBounds(clips);
    v.setClipsToBounds(clips);
    v.insertSubview(contentScrollView_, 0);
    int n = pictureCount();
    if (n < 2) {
        if (n == 1) currentScrollView_ = singleContentScrollView();
    } else {
        initScrollViewContext();
    }
    // Auto play needs the flag to be exactly "1" and at least two pictures. A missing playTimes is
    // handed on as empty text instead of the description of a missing value.
    if (autoPlayDicty_["autoPlayFlag"].description() == "1" && n >= 2)
        startPlay(autoPlayDicty_["playDuration"].description(),
                  autoPlayDicty_["playTimes"].isMissing() ? std::string()
                                                          : autoPlayDicty_["playTimes"].description(),
                  std::shared_ptr<GalleryPageRing>(self, static_cast<GalleryPageRing*>(this)));
    if (ns::textBoolValue(autoPlayDicty_["style_showNum"].description())) buildCounterBar(itemWidth);
    if (variant_ == Variant::Plain) addLongPressGesture();
}

ui::Rect PicGalleryView::pageFrame(int slot, double w, double h) const {
    // Neighbours leaves a gap of 10 on both sides of a page: slot 1 with w 240 starts at 250 and
    // is 220 wide, so two adjacent pictures are 20 apart.
    if (variant_ == Variant::Neighbours) return {slot * w + 10, 0, w - 20, h};
    return {slot * w, 0, w, h};
}

void PicGalleryView::preparePage(GAScrollView& page) {
    auto self = std::static_pointer_cast<PicGalleryView>(shared_from_this());
    page.setPicGallery(std::shared_ptr<GATapHandler>(self, static_cast<GATapHandler*>(this)));
    page.setMainController(mainController_);
    if (variant_ != Variant::Captioned) return;
    double w = page.bounds().width(), h = page.bounds().height();
    // The band itself stays clear and the half-transparent black is a separate view under the
    // label. Alpha on the band would fade the text too, since a view's alpha also applies to its
    // subviews.
    auto band = ui::View::create({0, h - kCaptionHeight, w, kCaptionHeight});
    band->setBackgroundColor(ui::Color::clear());
    auto shade = ui::View::create({0, 0, w, kCaptionHeight});
    shade->setBackgroundColor(ui::Color::blackColor());
    shade->setAlpha(0.5);
    band->addSubview(shade);
    auto label = ui::Label::create({5, 0, w - 10, kCaptionHeight});
    label->setFont(ui::Font::systemFont(17));
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clear());
    band->addSubview(label);
    page.addSubview(band);
    page.setTextLabel(label);
}

void PicGalleryView::addScrollViewAtIndex(int k, GAScrollView& page) {
    // The page for the current index is remembered for the long press, so currentIndex_ must
    // already have its new value when the ring fills its pages.
    if (k == currentIndex_)
        currentScrollView_ = std::static_pointer_cast<GAScrollView>(page.shared_from_this());
    const auto& record = allObjectsArray_[static_cast<size_t>(k)];
    const auto& picture = page.contextImageView();
    picture->setObject(record);
    // Files and web pictures alike come through the image loader, which drops the page's earlier
    // request; until the picture is there the page keeps its spinner.
    const auto media = ConfigValue::picture(record->pic, AppState::shared().clientResourcesDir);
    const bool file = media.kind == ConfigValue::Media::Kind::File;
    if (file)
        net::WebImage::setImageWithFile(picture, media.location);
    else
        net::WebImage::setImageWithURL(picture, media.location);
    if (variant_ == Variant::Captioned && page.textLabel()) {
        page.textLabel()->setText(record->text);
        // The label's superview is the band made in preparePage; hiding it removes shade and text
        // together when the record's picture is the text "(null)".
        page.textLabel()->superview()->setHidden(record->pic == "(null)");
    }
}

void PicGalleryView::contentDidUpdate() {
    // The page control and the counter labels are optional, so each is tested. Index 0 is shown as
    // "1 / " beside the total.
    if (pageControl_) pageControl_->setCurrentPage(currentIndex_);
    if (currentNumLabel_) currentNumLabel_->setText(std::to_string(currentIndex_ + 1) + " / ");
    if (allNumLabel_) allNumLabel_->setText(std::to_string(pictureCount()));
}

void PicGalleryView::buildCounterBar(double itemWidth) {
    double w = frame_.width();
    // In Neighbours the bar spans the whole item although its parent is narrower: with an item of
    // 320 and a view of 240, x is -40 and the bar reaches 40 past both edges.
    double W = variant_ == Variant::Neighbours ? itemWidth : w;
    double x = variant_ == Variant::Neighbours ? (w - W) / 2 : 0;
    topView_ = ui::View::create({x, 0, W, kCounterHeight});
    topView_->setBackgroundColor(ui::Color::clear());
    auto shade = ui::View::create({0, 0, W, kCounterHeight});
    shade->setBackgroundColor(ui::Color::blackColor());
    shade->setAlpha(0.5);
    topView_->addSubview(shade);
    currentNumLabel_ = ui::Label::create({0, 5, W / 2, 34});
    currentNumLabel_->setTextAlignment(ui::TextAlignment::Right);
    allNumLabel_ = ui::Label::create({W / 2, 5, variant_ == Variant::Neighbours ? w / 2 : W / 2, 34});
    allNumLabel_->setTextAlignment(ui::TextAlignment::Left);
    for (auto& label : {currentNumLabel_, allNumLabel_}) {
        label->setFont(ui::Font::systemFont(17));
        label->setTextColor(ui::Color::whiteColor());
        label->setBackgroundColor(ui::Color::clear());
        topView_->addSubview(label);
    }
    currentNumLabel_->setText("1 / ");
    allNumLabel_->setText(std::to_string(pictureCount()));
    view()->addSubview(topView_);
}

void PicGalleryView::showNextImage() {
    // Without a first ring page there is nothing to rotate. Otherwise the pages are rotated first,
    // then the view scrolls to offset w, where slot 1 begins, and the contents are updated last.
    if (!gaScrollView_[0]) return;
    double w = contentScrollView_->bounds().width();
    rotateLeftScroll(w);
    contentScrollView_->setContentOffset({w, 0}, true);
    updateScrollViewContent();
}

void PicGalleryView::showBackImage() {
    if (!gaScrollView_[0]) return;
    double w = contentScrollView_->bounds().width();
    rotateRightScroll(w);
    contentScrollView_->setContentOffset({w, 0}, true);
    updateScrollViewContent();
}

void PicGalleryView::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) {
    // A drag that will coast is left to scrollViewDidEndDecelerating, so one swipe is finished
    // once.
    if (!willDecelerate) swipeEnded();
}

void PicGalleryView::scrollViewDidEndDecelerating(ui::ScrollView&) {
    swipeEnded();
}

void PicGalleryView::handleTap() {
    if (!topView_) return;
    double w = view()->bounds().width();
    // The sign of the centre tells whether the bar is showing: it is at 22 when visible and at -22
    // when slid out above the view. The bar is hidden after sliding out, and unhidden before
    // sliding in so that the movement can be seen.
    if (topView_->center().y > 0) {
        std::weak_ptr<ui::View> bar = topView_;
        ui::View::animate(
            0.5, 0, ui::AnimationOptionCurveEaseInOut,
            [this, w] {
                topView_->setCenter({w / 2, -kCounterHeight / 2});
            },
            [bar](bool) {
                if (auto b = bar.lock()) b->setHidden(true);
            });
    } else {
        topView_->setHidden(false);
        ui::View::animate(0.5, 0, ui::AnimationOptionCurveEaseInOut, [this, w] {
            topView_->setCenter({w / 2, kCounterHeight / 2});
        });
    }
}

void PicGalleryView::addLongPressGesture() {
    // The view owns the recognizer, so the handler holds a weak pointer; a strong one would keep
    // the gallery alive through its own view.
    std::weak_ptr<PicGalleryView> weak = std::static_pointer_cast<PicGalleryView>(shared_from_this());
    view()->addGestureRecognizer(
        std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer&) {
            if (auto self = weak.lock()) self->longPressed();
        }));
}

void PicGalleryView::longPressed() {
    // The sheet opens only over a loaded picture. longPress_ blocks a second sheet while one is
    // open, as a held finger can report more than once; dismissing the sheet clears it.
    if (!currentScrollView_ || !currentScrollView_->contextImageView()->image() || longPress_) return;
    longPress_ = true;
    auto self = std::static_pointer_cast<PicGalleryView>(shared_from_this());
    auto sheet = ui::ActionSheet::create(
        "", std::shared_ptr<ui::ActionSheetDelegate>(self, static_cast<ui::ActionSheetDelegate*>(this)),
        "取消", "", {"保存图片到手机相册"});
    std::shared_ptr<ui::View> window = AppState::shared().window;
    // The application window is preferred, then the window holding this view, and last the view
    // itself.
    if (!window) window = view()->window();
    sheet->showInView(window ? window : view());
}

void PicGalleryView::didDismissWithButtonIndex(ui::ActionSheet&, long index) {
    longPress_ = false;
    // Index 0 is taken as the save entry; any other index just closes the sheet. The page is
    // looked up now, so the picture saved is the one current at dismissal.
    if (index != 0 || !currentScrollView_) return;
    ui::PhotoAlbum::shared().writeImage(
        currentScrollView_->contextImageView()->image(), [](const std::optional<ui::Error>& error) {
            bool described = error && !error->localizedDescription.empty();
            auto toast = iToast::makeToast(described ? error->localizedDescription : "成功保存到相册");
            toast->setToastPosition(iToast::Center);
            toast->setToastDuration(1000);
            toast->show();
        });
}
