/*
 * Lays out the emote keyboard and reports its keys to the delegate. create() builds the paged
 * scroll view, the page indicator and the bottom bar, then initEmoteView() fills the pages with
 * numbered keys. A tapped key passes its number to emoteBtn(), which finds the emote name by
 * picture and sends the code on. Scrolling moves the page indicator.
 */
#include "Classes/Forum/EmoteInputView.h"

#include <cmath>

#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/ForumLook.h"
#include "Platform/UIKit/Image.h"

std::shared_ptr<EmoteInputView> EmoteInputView::create(ui::Rect frame) {
    auto view = std::make_shared<EmoteInputView>(frame);
    const double w = frame.width(), h = frame.height();
    // In UIKit an image view takes no touches by default, and that would shut out the keys inside
    // it; the bottom bar needs the same setting for its delete key.
    view->setUserInteractionEnabled(true);
    view->setBackgroundColor(ForumLook::colour("f5f5f5"));

    // The lowest 54 points are kept for the 10-point page indicator and the 44-point bar. With h =
    // 216 the pages take 0 to 162, the indicator 162 to 172 and the bar 172 to 216.
    view->baseScrollView_ = ui::ScrollView::create({0, 0, w, h - 54});
    view->baseScrollView_->setTag(200);
    view->baseScrollView_->setPagingEnabled(true);
    view->baseScrollView_->setBackgroundColor(ui::Color::clear());
    view->baseScrollView_->setShowsHorizontalScrollIndicator(false);
    view->baseScrollView_->setShowsVerticalScrollIndicator(false);
    view->baseScrollView_->setScrollsToTop(false);
    view->baseScrollView_->setContentSize({w * 3, h - 54});
    view->baseScrollView_->setDelegate(view);
    view->addSubview(view->baseScrollView_);

    view->pageControl_ = ui::PageControl::create(ui::Rect{0, h - 54, w, 10});
    view->pageControl_->setNumberOfPages(3);
    view->pageControl_->setCurrentPage(0);
    view->pageControl_->setPageIndicatorTintColor(ui::Color::lightGrayColor());
    view->pageControl_->setCurrentPageIndicatorTintColor(ForumLook::colour("1a8ff2"));
    view->addSubview(view->pageControl_);

    auto bar = ui::ImageView::create(ui::Rect{0, h - 44, w, 44});
    bar->setUserInteractionEnabled(true);
    bar->setBackgroundColor(ui::Color::clear());
    bar->setImage(ui::Image::imageNamed("bg_pb_bottom_bar.png"));
    view->delete_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    view->delete_->setFrame({w - 40, 6, 32, 32});
    view->delete_->setBackgroundColor(ui::Color::clear());
    view->delete_->setImage(ui::Image::imageNamed("icon_close_n.png"));
    view->delete_->setImage(ui::Image::imageNamed("icon_close_s.png"), ui::ControlStateHighlighted);
    ForumLook::onTap(view->delete_, ForumLook::call(view, &EmoteInputView::deleteBtn));
    bar->addSubview(view->delete_);
    view->addSubview(bar);
    // Comes after the scroll view is made, because the pages are added to it.
    view->initEmoteView();
    return view;
}

void EmoteInputView::initEmoteView() {
    const double w = frame().width(), h = frame().height();
    // The keys belong to this view, so their actions hold it weakly to avoid a cycle.
    std::weak_ptr<EmoteInputView> weak = std::static_pointer_cast<EmoteInputView>(shared_from_this());
    for (int page = 0; page < 3; ++page) {
        auto pageView = ui::View::create({page * w, 0, w, h - 54});
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 7; ++column) {
                // Numbers run from 1 across rows and then pages: page 2, row 1, column 0 gives 1 +
                // 42 + 7 + 0 = 50, the last key. The 13 places after it stay empty.
                const int number = 1 + 21 * page + 7 * row + column;
                if (number > kKeys) continue;
                auto key = ui::Button::buttonWithType(ui::ButtonType::Custom);
                // A step of 44 leaves 12 points between 32-point keys; the last column spans 276
                // to 308 whatever the view's width.
                key->setFrame({12.0 + 44 * column, 20.0 + 52 * row, 32, 32});
                key->setTag(number);
                key->setBackgroundColor(ui::Color::clear());
                key->setImage(ui::Image::imageNamed("image_editoricon" + std::to_string(number) + ".png"));
                ForumLook::onTap(key, [weak, number] {
                    if (auto self = weak.lock()) self->emoteBtn(number);
                });
                pageView->addSubview(key);
            }
        }
        baseScrollView_->addSubview(pageView);
    }
}

void EmoteInputView::emoteBtn(int keyNumber) {
    if (keyNumber <= 0) return;
    const std::string picture = "image_editoricon" + std::to_string(keyNumber);
    for (const auto& [name, face] : ForumEmotes::faceList()) {
        // The whole picture name is compared, without ".png", so key 1 does not match
        // "image_editoricon12". The order of the face list therefore need not follow the key
        // numbers, and a key whose picture is not listed sends nothing.
        if (face != picture) continue;
        if (auto d = delegate.lock()) d->emoteAdd("#(" + name + ")");
        return;
    }
}

void EmoteInputView::deleteBtn() {
    if (auto d = delegate.lock()) d->emoteDel();
}

void EmoteInputView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    const double width = frame().width();
    // Rounds down, so the indicator moves on when a page is fully reached: at width 320 an offset
    // of 500 is still page 1. The width test avoids a division by zero.
    if (width > 0)
        pageControl_->setCurrentPage(static_cast<long>(std::floor(scrollView.contentOffset().x / width)));
}
