/*
 * Turns a navigation item into views: showItem drops the previous buttons, makes or adopts the new
 * ones, and layoutSubviews sets them on either side of a centred title. A left item takes the
 * place of the back button, so each side holds at most one view. The title label is made once and
 * reused, while the buttons are made afresh for each item shown.
 */
#include "Platform/UIKit/NavigationBar.h"

#include "Platform/UIKit/Screen.h"

namespace ui {

namespace {
const Color kTint = Color::rgba(0, 122.0 / 255, 1);
constexpr double kMargin = 8;
}  // namespace

std::shared_ptr<NavigationBar> NavigationBar::create() {
    return std::make_shared<NavigationBar>();
}

NavigationBar::NavigationBar() : View({0, 0, Screen::main().bounds().width(), kHeight}) {
    setBackgroundColor(barTintColor_);
}

void NavigationBar::setBarTintColor(const Color& c) {
    barTintColor_ = c;
    setBackgroundColor(c);
}

// Copies the item's title, image, enabled state and tag into a new button, so later edits to the
// item show only after another showItem. The action is different: it is looked up on the item at
// the moment of the tap.
std::shared_ptr<Button> NavigationBar::makeItemButton(const std::shared_ptr<BarButtonItem>& item) {
    auto b = Button::buttonWithType(ButtonType::System);
    b->setTitle(item->title);
    b->setTitleColor(kTint);
    if (item->image) b->setImage(item->image);
    b->setEnabled(item->enabled);
    b->setTag(item->tag);
    std::weak_ptr<BarButtonItem> weak = item;
    b->addTarget(
        [weak](Control&) {
            if (auto i = weak.lock(); i && i->action) i->action(*i);
        },
        ControlEventTouchUpInside);
    b->sizeToFit();
    return b;
}

void NavigationBar::showItem(const NavigationItem& item, const std::string& backTitle,
                             std::function<void()> back) {
    for (auto* v : {&backButton_, &leftButton_, &rightButton_}) {
        if (*v) (*v)->removeFromSuperview();
        v->reset();
    }
    for (auto* v : {&leftCustom_, &rightCustom_}) {
        if (*v) (*v)->removeFromSuperview();
        v->reset();
    }
    if (!titleLabel_) {
        titleLabel_ = Label::create();
        titleLabel_->setFont(Font::boldSystemFont(17));
        titleLabel_->setTextAlignment(TextAlignment::Center);
        addSubview(titleLabel_);
    }
    titleLabel_->setText(item.title);
    // The buttons refer to their items weakly, so the bar must hold the items itself; otherwise a
    // tap would do nothing once the caller let go of them.
    leftItem_ = item.leftBarButtonItem;
    rightItem_ = item.rightBarButtonItem;
    if (item.leftBarButtonItem) {
        if (item.leftBarButtonItem->customView) {
            leftCustom_ = item.leftBarButtonItem->customView;
            addSubview(leftCustom_);
        } else {
            leftButton_ = makeItemButton(item.leftBarButtonItem);
            addSubview(leftButton_);
        }
    } else if (!backTitle.empty() && !item.hidesBackButton) {
        backButton_ = Button::buttonWithType(ButtonType::System);
        backButton_->setTitle(backTitle);
        backButton_->setTitleColor(kTint);
        backButton_->addTarget(
            [back](Control&) {
                if (back) back();
            },
            ControlEventTouchUpInside);
        backButton_->sizeToFit();
        addSubview(backButton_);
    }
    if (item.rightBarButtonItem) {
        if (item.rightBarButtonItem->customView) {
            rightCustom_ = item.rightBarButtonItem->customView;
            addSubview(rightCustom_);
        } else {
            rightButton_ = makeItemButton(item.rightBarButtonItem);
            addSubview(rightButton_);
        }
    }
    layoutSubviews();
}

void NavigationBar::layoutSubviews() {
    Rect b = bounds();
    double left = kMargin, right = b.width() - kMargin;
    // Limits a view to a third of the bar, centres it vertically and moves that side's edge
    // inwards. On a 320-point bar a left button 60 wide covers 8 to 68 and left becomes 76; one
    // 150 wide is cut to about 106.7.
    auto place = [&](const std::shared_ptr<View>& v, bool atLeft) {
        if (!v) return;
        Rect f = v->frame();
        double w = std::min(f.width(), b.width() / 3);
        double x = atLeft ? left : right - w;
        v->setFrame({x, (b.height() - f.height()) / 2, w, f.height()});
        if (atLeft)
            left = x + w + kMargin;
        else
            right = x - kMargin;
    };
    // The custom views are the starting choice and a button replaces them when there is one; a
    // null on either side is skipped by place and leaves the edge at the margin.
    std::shared_ptr<View> leftView = leftCustom_, rightView = rightCustom_;
    if (backButton_) leftView = backButton_;
    if (leftButton_) leftView = leftButton_;
    if (rightButton_) rightView = rightButton_;
    place(leftView, true);
    place(rightView, false);
    if (titleLabel_) {
        // Centred on the bar, narrowed to stay clear of the buttons.
        double half = std::min(b.width() / 2 - left, right - b.width() / 2);
        // With a width of 320, left at 76 and right at 312, half is min(84, 152) = 84 and the
        // title covers 76 to 244. On a very narrow bar half can drop below zero, and the max then
        // gives an empty title instead of a negative width.
        titleLabel_->setFrame({b.width() / 2 - half, 0, std::max(0.0, 2 * half), b.height()});
    }
}

void NavigationBar::draw(Canvas& canvas) {
    if (backgroundImage_) canvas.drawImage(*backgroundImage_, bounds());
    Rect b = bounds();
    canvas.drawLine({0, b.height() - 0.25}, {b.width(), b.height() - 0.25}, Color::white(0, 0.3), 0.5);
}

}  // namespace ui
