/*
 * Lays out four sort tabs on a host view and turns a tap into a sort code for the owner. create
 * adds the ground, lines and tabs straight to the host; the bar object keeps the tabs, the current
 * code and the callback. A tap runs tabBtn, which works out the code from the tapped index and
 * from two tags on the price tab, recolours the titles and then calls onSort_.
 */
#include "Classes/Products/ProductSortBar.h"

#include "Classes/Products/ProductLook.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"

namespace {
const char* const kSelected = "373737";
const char* const kOther = "a1a1a1";
const char* const kTitles[4] = {"全部", "人气", "销售", "价格↑"};
}  // namespace

// The caller must keep the returned bar: the host receives the views but not the bar, and the tap
// handlers hold it weakly. Building reports no sort code, so the first load is up to the owner.
std::shared_ptr<ProductSortBar> ProductSortBar::create(const std::shared_ptr<ui::View>& host, Layout layout,
                                                       double width, double barHeight, double dividerHeight,
                                                       std::function<void(int)> onSort) {
    auto bar = std::make_shared<ProductSortBar>();
    bar->onSort_ = std::move(onSort);
    const bool grid = layout == Layout::Grid;
    auto ground = ui::ImageView::create({0, 0, width, grid ? 49 : barHeight});
    ground->setBackgroundColor(ui::Color::whiteColor());
    ground->setUserInteractionEnabled(true);
    host->addSubview(ground);
    const ui::Color lineColour = ui::Color::lightGrayColor().withAlpha(0.5);
    if (grid) {
        host->addSubview(ProductLook::line({0, 49, width, 0.7}, lineColour));
    } else {
        host->addSubview(ProductLook::line({0, 0, width, 0.7}, lineColour));
        host->addSubview(ProductLook::line({0, barHeight, width, 0.7}, lineColour));
    }
    // The grid's sizes are fixed, so barHeight and dividerHeight count for the list alone. At
    // width 320 a list tab is 320 / 4 - 2 = 78 wide.
    const double tabWidth = grid ? 78 : width / 4 - 2, tabHeight = grid ? 49 : barHeight;
    std::weak_ptr<ProductSortBar> weak = bar;
    for (int i = 0; i < 4; ++i) {
        auto tab = CustomButton::buttonWithType();
        tab->setFrame({grid ? 80.0 * i : tabWidth * i, 0, tabWidth, tabHeight});
        auto title =
            ProductLook::label({0, 0, tabWidth, tabHeight}, ui::Font::systemFont(14),
                               ProductLook::color(i == 0 ? kSelected : kOther), ui::TextAlignment::Center);
        title->setText(kTitles[i]);
        tab->addSubview(title);
        // tabLabel reads the title back from the button's object, so this must be set before
        // tabLabel(3) is used below.
        tab->setObject(title);
        // The bar owns the tabs and a tab owns its handler; a strong capture would be a cycle that
        // keeps the bar alive.
        ProductLook::onTap(tab, [weak, i] {
            if (auto me = weak.lock()) me->tabBtn(i);
        });
        host->addSubview(tab);
        bar->tabs_[i] = tab;
    }
    for (int i = 1; i <= 3; ++i) {
        auto divider = ui::ImageView::create(grid ? ui::Rect{78.0 * i, 9, 0.7, 30}
                                                  : ui::Rect{i * width / 4 - 2, 9, 0.7, dividerHeight});
        divider->setImage(ui::Image::imageNamed("line"));
        divider->setBackgroundColor(lineColour);
        host->addSubview(divider);
    }
    // The tab's tag is the price direction, 0 up and 1 down. The label's tag is 1 while price is
    // the tab tapped last.
    bar->tabs_[3]->setTag(0);
    bar->tabLabel(3)->setTag(0);
    return bar;
}

std::shared_ptr<ui::Label> ProductSortBar::tabLabel(int index) const {
    return tabs_[index]->objectAs<ui::Label>();
}

void ProductSortBar::setEnabled(bool enabled) {
    for (const auto& tab : tabs_) tab->setEnabled(enabled);
}

void ProductSortBar::tabBtn(int index) {
    auto price = tabs_[3];
    auto priceLabel = tabLabel(3);
    // Leaving price clears the label's tag but keeps the direction, so the next price tap selects
    // it again without turning it.
    if (index < 3) {
        priceLabel->setText(price->tag() == 0 ? "价格↑" : "价格↓");
        priceLabel->setTag(0);
        // Codes differ from indexes: tab 1 sends 3 and tab 2 sends 4.
        static constexpr int kCodes[3] = {kAll, kPopularity, kSales};
        orderBy_ = kCodes[index];
    } else {
        // The direction turns only if price was already selected. From the start, a first tap
        // sends 1, a second sends 2; after a tap on another tab, price sends 2 again.
        if (priceLabel->tag() == 1) price->setTag(price->tag() == 0 ? 1 : 0);
        orderBy_ = price->tag() == 0 ? kPriceUp : kPriceDown;
        priceLabel->setText(price->tag() == 0 ? "价格↑" : "价格↓");
        priceLabel->setTag(1);
    }
    for (int i = 0; i < 4; ++i)
        tabLabel(i)->setTextColor(ProductLook::color(i == index ? kSelected : kOther));
    // Called last, so an owner that reads orderBy() in the callback gets the new code and the
    // titles are already recoloured.
    if (onSort_) onSort_(orderBy_);
}
