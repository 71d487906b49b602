/*
 * Builds a bar of item buttons from a BottomTabbarInfo, in a fixed or a scrolling arrangement, and
 * updates the arrow pictures on scrolling. create stores the description and controller before
 * build, which works out the item size and has addItem lay out each button; taps go through
 * tabPressed to tabbarSelectedIndex. The app delegate carries the shared state:
 * scrollViewDidScroll writes the offset that viewWillAppear restores, and addItem reads the
 * selected index to choose a picture.
 */
#include "Classes/Shell/BottomTabbarView.h"

#include <algorithm>

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/ShownText.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/Screen.h"

namespace {
int intOf(const std::string& text) {
    return ns::Value(text).intValue();
}
double numberOf(const std::string& text) {
    return ns::Value(text).doubleValue();
}
}  // namespace

std::shared_ptr<BottomTabbarView> BottomTabbarView::create(ui::Rect frame,
                                                           std::shared_ptr<BottomTabbarInfo> info,
                                                           std::weak_ptr<MainController> mainController) {
    auto bar = std::make_shared<BottomTabbarView>(frame);
    bar->tabbarInfo_ = info ? std::move(info) : std::make_shared<BottomTabbarInfo>();
    bar->mainController_ = std::move(mainController);
    // build can run only now: it needs shared_from_this, which does not work in the constructor,
    // and a tabbarInfo_ that is not null.
    bar->build();
    return bar;
}

BottomTabbarView::BottomTabbarView(ui::Rect frame)
    : ui::View(frame), appDelegate_(LumoraAppDelegate::shared()) {}

std::shared_ptr<ui::Image> BottomTabbarView::picture(const std::string& name) const {
    auto path = ConfigValue::resourcePath(AppState::shared().clientResourcesDir, name);
    return path ? ui::Image::imageWithContentsOfFile(*path) : nullptr;
}

void BottomTabbarView::build() {
    const BottomTabbarInfo& t = *tabbarInfo_;
    double w = bounds().width(), h = bounds().height();
    size_t n = t.items.size();
    setBackgroundColor(ui::Color::clear());

    bgImageView_ = ui::ImageView::create({0, 0, w, h});
    bgImageView_->setBackgroundColor(ui::Color::clear());
    addSubview(bgImageView_);
    scrollView_ = ui::ScrollView::create({20, 0, w - 40, h});
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setClipsToBounds(false);
    scrollView_->setDelegate(std::static_pointer_cast<BottomTabbarView>(shared_from_this()));
    addSubview(scrollView_);
    leftButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    leftButton_->setFrame({0, 0, 20, h});
    leftButton_->setBackgroundColor(ui::Color::clear());
    addSubview(leftButton_);
    rightButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    rightButton_->setFrame({w - 20, 0, 20, h});
    rightButton_->setBackgroundColor(ui::Color::clear());
    addSubview(rightButton_);

    curItemCount_ = intOf(t.itemCount);
    // A count of 0 would make the item width below a division by zero.
    if (curItemCount_ == 0) curItemCount_ = 5;
    itemHeight_ = numberOf(t.h);
    if (itemHeight_ == 0) itemHeight_ = 49;
    slipWidth_ = numberOf(t.slipWidth);

    if (t.bgType == "0") {
        bgImageView_->setBackgroundColor(ui::Color::clear());
    } else if (t.bgType == "1") {
        bgImageView_->setBackgroundColor(ColorHTML16::getColor(t.bgColor, intOf(t.bgAlpha) / 100.0));
    } else if (t.bgType == "2") {
        bgImageView_->setImage(picture(t.bgPic));
    }

    // Fixed mode: 4 items in a width of 320 are 80 wide each. An empty bar takes the other branch,
    // which divides by curItemCount_ and not by n. With curItemCount_ equal to n, the least offset
    // in viewWillAppear is never above 0 for a valid index.
    if (n > 0 && t.slipFlag == "0") {
        curItemCount_ = static_cast<long>(n);
        itemWidth_ = w / static_cast<double>(n);
        leftButton_->setHidden(true);
        rightButton_->setHidden(true);
        scrollView_->setFrame({0, 0, w, itemHeight_});
    } else {
        if (slipWidth_ == 0 || t.slipFlag == "0") {
            leftButton_->setHidden(true);
            rightButton_->setHidden(true);
        }
        // The width between the arrows is shared by curItemCount_ items: a width of 320, arrows of
        // 20 and 5 items give 280 / 5 = 56 each. Eight items then make the content 448 wide, and
        // as 448 + 40 exceeds 320 the right arrow starts with its light picture.
        itemWidth_ = (w - 2 * slipWidth_) / static_cast<double>(curItemCount_);
        leftButton_->setFrame({0, 0, slipWidth_, itemHeight_});
        leftButton_->setImage(picture(t.slipLeftPic));
        scrollView_->setFrame({slipWidth_, 0, w - 2 * slipWidth_, itemHeight_});
        scrollView_->setContentSize({static_cast<double>(n) * itemWidth_, itemHeight_});
        rightButton_->setFrame({w - slipWidth_, 0, slipWidth_, itemHeight_});
        bool allFit = w >= static_cast<double>(n) * itemWidth_ + 2 * slipWidth_;
        rightButton_->setImage(picture(allFit ? t.slipRightPic : t.slipRightLightPic));
    }

    for (size_t j = 0; j < n; ++j) addItem(j, *t.items[j]);

    // A first tab other than 0 is chosen once: the index is cleared afterwards so that the next
    // bar built does not choose it again.
    if (appDelegate_.tabFirstIndex != 0) {
        tabbarSelectedIndex(appDelegate_.tabFirstIndex);
        appDelegate_.tabFirstIndex = 0;
    }
}

void BottomTabbarView::addItem(size_t index, const BottomTabbarItemInfo& item) {
    const BottomTabbarInfo& t = *tabbarInfo_;
    double textSize = numberOf(t.text1Size);
    std::string text = shownText(item.text1);
    std::string pic = shownText(item.pic);

    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, itemWidth_, itemHeight_});
    button->setBackgroundColor(ui::Color::clear());
    // tabPressed reads the item index back from this tag.
    button->setTag(static_cast<int>(index));
    // The bar owns its buttons through the scroll view, so a strong capture would keep the bar
    // alive for good.
    std::weak_ptr<BottomTabbarView> weak = std::static_pointer_cast<BottomTabbarView>(shared_from_this());
    button->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->tabPressed(sender);
        },
        ui::ControlEventTouchUpInside);

    double th = text.empty() ? 0 : textSize;
    double gap = text.empty() ? 0 : 3;
    double ph = 0, freeHeight = 0;
    if (!pic.empty()) {
        // pic decides whether the item has a picture at all; pressPic only takes its place while
        // the item is selected.
        bool selected = static_cast<long>(index) == appDelegate_.tab2CurSelectIndex;
        auto image = picture(selected ? item.pressPic : item.pic);
        double pw = image ? image->size().width : 0;
        ph = image ? image->size().height : 0;
        // The picture is shrunk to the height the label leaves, then to the item's width. In a 56
        // x 49 item with text of size 10, room is 49 - 10 - 3 = 36: a 224 x 72 picture becomes 112
        // x 36, then 18 high. That leaves freeHeight = 49 - 18 - 10 - 3 = 18, half above the
        // picture and half below the label.
        double room = itemHeight_ - th - gap;
        if (ph > room) {
            pw = ph > 0 ? pw * room / ph : pw;
            ph = room;
        }
        if (pw > itemWidth_) ph = ph * itemWidth_ / pw;
        freeHeight = text.empty() ? itemHeight_ - ph : itemHeight_ - ph - th - gap;
        // The picture keeps the height worked out for it, above its label: fitted into the whole
        // item it would grow over the label.
        auto imageView = ui::ImageView::create({0, freeHeight / 2, itemWidth_, ph});
        imageView->setImage(image);
        imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
        imageView->setBackgroundColor(ui::Color::clear());
        imageView->setTag(-1);
        button->addSubview(imageView);
    } else {
        freeHeight = itemHeight_ - th;
    }

    if (!text.empty()) {
        // In the example above y = 18 + 9 + 3 = 30. With text alone ph is 0 and the label is
        // centred at y = 39 / 2 = 19.5.
        double y = ph + freeHeight / 2 + (pic.empty() ? 0 : gap);
        auto label = ui::Label::create({0, y, itemWidth_, th});
        label->setFont(ui::Font::boldSystemFont(textSize));
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setBackgroundColor(ui::Color::clear());
        label->setTextColor(ColorHTML16::getColor(t.text1Color, 1.0));
        label->setLineBreakMode(ui::LineBreakMode::WordWrap);
        label->setText(text);
        label->setTag(-1);
        button->addSubview(label);
    }

    button->setFrame({static_cast<double>(index) * itemWidth_, 0, itemWidth_, itemHeight_});
    scrollView_->addSubview(button);
}

void BottomTabbarView::viewWillAppear() {
    double x = appDelegate_.tab2ContentOffsetX;
    // The least offset that brings the selected item in at the right end: for index 6, 5 items
    // shown and a width of 56 it is 2 x 56 = 112. A larger kept offset stays as it is.
    double least = static_cast<double>(appDelegate_.tab2CurSelectIndex - curItemCount_ + 1) * itemWidth_;
    scrollView_->setContentOffset({x, 0});
    if (x < least) scrollView_->setContentOffset({least, 0});
}

void BottomTabbarView::tabPressed(ui::Control& button) {
    tabbarSelectedIndex(button.tag());
}

void BottomTabbarView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    const BottomTabbarInfo& t = *tabbarInfo_;
    double screenWidth = ui::Screen::main().applicationFrame().width();
    double offset = scrollView.contentOffset().x;
    // The offset is kept as reported, even when negative; the clamped copy only serves to choose
    // the arrow pictures.
    double x = std::max(offset, 0.0);
    appDelegate_.tab2ContentOffsetX = offset;
    leftButton_->setFrame({0, 0, slipWidth_, itemHeight_});
    leftButton_->setImage(picture(x <= 0 ? t.slipLeftPic : t.slipLeftLightPic));
    rightButton_->setFrame({screenWidth - slipWidth_, 0, slipWidth_, itemHeight_});
    bool atEnd = x >= scrollView.contentSize().width - screenWidth;
    rightButton_->setImage(picture(atEnd ? t.slipRightPic : t.slipRightLightPic));
}
