/*
 * Pages endlessly through a list of pictures with a fixed set of pages. The scroll view rests on
 * the middle of three slots; when a drag ends, settle() works out the page reached, and rotate()
 * moves the current index, reorders the slots, jumps back to the middle and has fillContents()
 * load the pages around the new index. Lists of fewer than two pictures use a single page and skip
 * all of this. The full-screen flag and the hidden status bar set on loading last until
 * handleTap() restores them.
 */
#include "Classes/Forum/TiebaGalleryView.h"

#include <cmath>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Net/WebImage.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/LongPressGestureRecognizer.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TapGestureRecognizer.h"
#include "Platform/UIKit/Window.h"

// The range is checked against the member, which is declared before currentIndex_ and so already
// holds the list, while the parameter has been moved from. With three pictures, index 5 or -1
// becomes 0.
TiebaGalleryView::TiebaGalleryView(std::vector<TiebaImgInfo> imageArray, int index)
    : imageArray_(std::move(imageArray)),
      currentIndex_(index >= 0 && index < static_cast<int>(imageArray_.size()) ? index : 0) {}

// Needs baseScrollView_ to exist, and the viewer to be owned by a shared pointer, as
// shared_from_this() requires.
std::shared_ptr<GAScrollView> TiebaGalleryView::makePage(double x) {
    const ui::Rect bounds = view()->bounds();
    auto page = GAScrollView::create({x, 0, bounds.width(), bounds.height()});
    page->setPicGallery(std::static_pointer_cast<TiebaGalleryView>(shared_from_this()));
    baseScrollView_->addSubview(page);
    return page;
}

void TiebaGalleryView::viewDidLoad() {
    AppState::shared().fullScreenFlag = "1";
    IOS7ViewController::viewDidLoad();
    ui::Application::shared().setStatusBarHidden(true);
    auto me = std::static_pointer_cast<TiebaGalleryView>(shared_from_this());
    view()->setBackgroundColor(ui::Color::blackColor());
    // The recognizers belong to the view, which the controller owns; a strong pointer in their
    // handlers would keep the viewer alive in a cycle.
    std::weak_ptr<TiebaGalleryView> weak = me;
    view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->handleTap();
    }));
    view()->addGestureRecognizer(
        std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer& g) {
            if (auto self = weak.lock()) self->longPress(g);
        }));
    const double W = view()->bounds().width(), H = view()->bounds().height();
    baseScrollView_ = ui::ScrollView::create(view()->bounds());
    baseScrollView_->setDelegate(me);
    baseScrollView_->setPagingEnabled(true);
    baseScrollView_->setShowsHorizontalScrollIndicator(false);
    baseScrollView_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(baseScrollView_);

    if (count() < 2) {
        baseScrollView_->setContentSize({W, H});
        currentScrollView_ = makePage(0);
        pageAddresses_ = {"", "", "", "", ""};
        if (count() == 1) showPicture(*currentScrollView_, 0);
    } else {
        // The content spans only the three slots. The start and end pages lie outside it, at -W
        // and 3W, where they fill the space seen when the view is pulled past either end.
        baseScrollView_->setContentSize({3 * W, H});
        startScrollView_ = makePage(-W);
        for (int slot = 0; slot < 3; ++slot) gaScrollView_[static_cast<size_t>(slot)] = makePage(slot * W);
        endScrollView_ = makePage(3 * W);
        baseScrollView_->setContentOffset({W, 0}, false);
        // Runs before the label exists, which is why showPicture() checks for it; the label gets
        // its first text below.
        fillContents();
    }

    bottomView_ = ui::View::create({(W - 120) / 2, H - 20 - 14, 120, 14});
    auto left = ui::ImageView::create(ui::Rect{0, 6.5, 40, 1});
    left->setImage(ui::Image::imageNamed("image_page_left.png"));
    imageLabel_ = ui::Label::create(ui::Rect{40, 0, 40, 14});
    imageLabel_->setFont(ui::Font::boldSystemFont(14));
    imageLabel_->setTextColor(ui::Color::whiteColor());
    imageLabel_->setTextAlignment(ui::TextAlignment::Center);
    imageLabel_->setBackgroundColor(ui::Color::clear());
    // Index 2 of five pictures reads 3/5, and an empty list reads 0/0.
    imageLabel_->setText(std::to_string(count() > 0 ? currentIndex_ + 1 : 0) + "/" + std::to_string(count()));
    auto right = ui::ImageView::create(ui::Rect{80, 6.5, 40, 1});
    right->setImage(ui::Image::imageNamed("image_page_right.png"));
    bottomView_->addSubview(left);
    bottomView_->addSubview(imageLabel_);
    bottomView_->addSubview(right);
    view()->addSubview(bottomView_);
}

void TiebaGalleryView::showPicture(GAScrollView& page, int index) {
    // Uses the current index and not the page's own, so loading the neighbouring pages leaves the
    // same text.
    if (imageLabel_) imageLabel_->setText(std::to_string(currentIndex_ + 1) + "/" + std::to_string(count()));
    // Pages are reused, so the old picture is cleared to keep it from showing while the new one
    // loads.
    page.contextImageView()->setImage(nullptr);
    net::WebImage::setImageWithURL(page.contextImageView(), imageArray_[static_cast<size_t>(index)].imgUrl);
}

void TiebaGalleryView::fillContents() {
    const int n = count();
    // The remainder of a negative number is negative in C++, hence the added n: with five
    // pictures, -2 gives -2, then 3. Opened on picture 0, the five pages would thus show 3, 4, 0,
    // 1 and 2.
    auto wrap = [n](int i) { return ((i % n) + n) % n; };
    for (auto& slot : gaScrollView_) slot->setZoomScale(1);
    const int shown[5] = {wrap(currentIndex_ - 2), wrap(currentIndex_ - 1), currentIndex_,
                          wrap(currentIndex_ + 1), wrap(currentIndex_ + 2)};
    // With two pictures the outer pages show the current one.
    const int outer[2] = {n == 2 ? currentIndex_ : shown[0], n == 2 ? currentIndex_ : shown[4]};
    showPicture(*startScrollView_, outer[0]);
    for (int slot = 0; slot < 3; ++slot)
        showPicture(*gaScrollView_[static_cast<size_t>(slot)], shown[slot + 1]);
    showPicture(*endScrollView_, outer[1]);
    // The middle slot is the one on screen at rest, and the long press takes its picture from
    // here.
    currentScrollView_ = gaScrollView_[1];
    pageAddresses_.clear();
    for (int i : {outer[0], shown[1], shown[2], shown[3], outer[1]})
        pageAddresses_.push_back(imageArray_[static_cast<size_t>(i)].imgUrl);
}

std::vector<std::string> TiebaGalleryView::shownAddresses() const {
    return pageAddresses_;
}

// Here right means that the earlier picture was uncovered. With five pictures, going right from 0
// gives (0 + 5 - 1) % 5 = 4, and slots a, b, c become c, a, b, so page a, which the user sees,
// turns into the middle one.
void TiebaGalleryView::rotate(bool right) {
    const int n = count();
    const double W = view()->bounds().width();
    currentIndex_ = right ? (currentIndex_ + n - 1) % n : (currentIndex_ + 1) % n;
    if (right)
        gaScrollView_ = {gaScrollView_[2], gaScrollView_[0], gaScrollView_[1]};
    else
        gaScrollView_ = {gaScrollView_[1], gaScrollView_[2], gaScrollView_[0]};
    for (size_t slot = 0; slot < 3; ++slot) {
        const ui::Rect f = gaScrollView_[slot]->frame();
        gaScrollView_[slot]->setFrame({slot * W, f.y(), f.width(), f.height()});
    }
    // The jump isn't animated: the page just reached now sits in the middle, so the change of
    // offset goes with the change of frames.
    baseScrollView_->setContentOffset({W, 0}, false);
    fillContents();
}

void TiebaGalleryView::settle() {
    if (count() < 2) return;
    const double W = view()->bounds().width();
    // Rounds the offset to the nearest page. With W 320, offset 0 gives 0, 320 gives 1 and 640
    // gives 2; page 1 is the resting place, so nothing moves.
    const int p = static_cast<int>(std::floor((baseScrollView_->contentOffset().x - W / 2) / W)) + 1;
    if (p == 1) return;
    rotate(p == 0);
}

void TiebaGalleryView::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) {
    // When the view goes on gliding, its offset isn't final yet, and the end of the deceleration
    // settles it instead.
    if (!willDecelerate) settle();
}

void TiebaGalleryView::scrollViewDidEndDecelerating(ui::ScrollView&) {
    settle();
}

void TiebaGalleryView::longPress(ui::GestureRecognizer&) {
    // A long press reports more than once as it goes on, so the flag holds back further sheets
    // until this one is dismissed. A page whose picture hasn't loaded offers nothing to save.
    if (longPress_ || !currentScrollView_ || !currentScrollView_->contextImageView()->image()) return;
    longPress_ = true;
    auto sheet = ui::ActionSheet::create("", std::static_pointer_cast<TiebaGalleryView>(shared_from_this()),
                                         "取消", "", {"保存到相册"});
    if (auto window = ui::Application::shared().keyWindow()) sheet->showInView(window);
}

void TiebaGalleryView::didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) {
    longPress_ = false;
    if (index == sheet.cancelButtonIndex() || sheet.buttonTitleAtIndex(index) != "保存到相册") return;
    // The picture is fetched anew, as the page may have changed or lost it while the sheet was up.
    auto picture = currentScrollView_->contextImageView()->image();
    if (!picture) return;
    ui::PhotoAlbum::shared().writeImage(picture, [](const std::optional<ui::Error>& error) {
        const std::string text =
            error && !error->localizedDescription.empty() ? error->localizedDescription : "保存成功";
        iToast::showText(text, iToast::Center, 1000);
    });
}

// Gives back the flag and the status bar that viewDidLoad() took, then leaves without animation.
void TiebaGalleryView::handleTap() {
    AppState::shared().fullScreenFlag = "0";
    ui::Application::shared().setStatusBarHidden(false, ui::StatusBarAnimation::Fade);
    if (auto nav = navigationController()) nav->popViewController(false);
}
