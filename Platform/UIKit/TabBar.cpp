/*
 * Builds a row of equally wide buttons from tab bar items. A tap only calls the select callback
 * with the button's index; the mark moves when the owner calls setSelectedItem().
 */
#include "Platform/UIKit/TabBar.h"

#include "Platform/UIKit/Screen.h"

namespace ui {

std::shared_ptr<TabBar> TabBar::create() {
    return std::make_shared<TabBar>();
}

TabBar::TabBar() : View({0, 0, Screen::main().bounds().width(), kHeight}) {
    setBackgroundColor(barTintColor_);
}

void TabBar::setBarTintColor(const Color& c) {
    barTintColor_ = c;
    setBackgroundColor(c);
}

void TabBar::showItems(const std::vector<TabBarItem>& items, std::function<void(size_t)> select) {
    // The old buttons must leave the view tree first, or they would stay on the bar among the new
    // ones.
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        auto b = Button::buttonWithType(ButtonType::Custom);
        b->setTitle(items[i].title);
        b->setTitleColor(Color::grayColor());
        b->setTitleColor(Color::rgba(0, 122.0 / 255, 1), ControlStateSelected);
        b->titleLabel()->setFont(Font::systemFont(10));
        if (items[i].image) b->setImage(items[i].image);
        if (items[i].selectedImage) b->setImage(items[i].selectedImage, ControlStateSelected);
        b->setTag(items[i].tag);
        // The closure holds its own copies of select and i, so it works after this method has
        // returned.
        b->addTarget(
            [select, i](Control&) {
                if (select) select(i);
            },
            ControlEventTouchUpInside);
        addSubview(b);
        buttons_.push_back(b);
    }
    layoutSubviews();
}

void TabBar::setSelectedItem(size_t index) {
    // An index past the last button clears the mark from all.
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(i == index);
}

void TabBar::layoutSubviews() {
    // Also guards the division below; a 320-point bar with four buttons gives each 80.
    if (buttons_.empty()) return;
    Rect b = bounds();
    double w = b.width() / buttons_.size();
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setFrame({w * i, 0, w, b.height()});
}

void TabBar::draw(Canvas& canvas) {
    if (backgroundImage_) canvas.drawImage(*backgroundImage_, bounds());
    // Half a point thick and centred at 0.25, the line covers the bar's top edge from 0 to 0.5.
    canvas.drawLine({0, 0.25}, {bounds().width(), 0.25}, Color::white(0, 0.3), 0.5);
}

}  // namespace ui
