/*
 * Shows products as cards, two to a table row. buildCards creates the views of both cards once per
 * cell and tags them; cellForRowAtIndexPath finds them by tag, clears them and fills in the row's
 * products. Taps are taken by a clear button over each card, not by the table row: the button
 * carries its product, and didSelectBtn opens it. The product array and the base request come from
 * ProductPagedList.
 */
#include "Classes/Products/DynamicProductNineView.h"

#include "Classes/Products/ProductLook.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

namespace {

// Each value is the tag of the left card's view; the right card's is one higher, so kPicture gives
// 10 and 11. A new tag needs a free pair, since viewWithTag searches the whole cell and a shared
// number would find the wrong view.
enum Tag {
    kButton = 1,
    kPicture = 10,
    kTitle = 40,
    kPrice = 50,
    kOriPrice = 60,
    kSales = 70,
    kBadge = 90,
    kGround = 100
};
constexpr int kStrike = 939291;

// The two cards of a row, built once per cell and found again by tag.
void buildCards(ui::TableViewCell& cell, const DynamicProductListInfo& info,
                const std::function<void(const CustomButton&)>& onTap) {
    for (int i = 0; i < 2; ++i) {
        // The cards start at 8 and 164. Each is 148 wide, which leaves 8 points between them and
        // ends the second at 312.
        const double x = 8 + 156 * i;
        auto ground = ui::ImageView::create({x, 10, 148, 250});
        ground->setTag(kGround + i);
        ProductLook::applyStyle(ground, info.rowBgType, info.rowBgColor, info.rowBgAlpha, info.rowBgPic);
        cell.contentView()->addSubview(ground);
        auto picture = ui::ImageView::create({x, 10, 148, 148});
        picture->setContentMode(ui::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->setTag(kPicture + i);
        cell.contentView()->addSubview(picture);
        // From here the frames are relative to the ground, which starts at the same height as the
        // picture. The picture fills its upper 148 points, so a title at 158 begins 10 points
        // below it.
        auto title = ProductLook::label(
            {10, 158, 128, 16}, info.text1Bold == 1 ? ui::Font::boldSystemFont(14) : ui::Font::systemFont(14),
            ProductLook::color(info.text1Color));
        title->setNumberOfLines(2);
        title->setTag(kTitle + i);
        ground->addSubview(title);
        auto yuan =
            ProductLook::label({10, 204, 10, 13}, ui::Font::systemFont(14), ProductLook::color("282828"));
        yuan->setText("￥");
        ground->addSubview(yuan);
        auto price =
            ProductLook::label({22, 202, 65, 16}, ui::Font::boldSystemFont(16), ProductLook::color("ff1010"));
        price->setTag(kPrice + i);
        ground->addSubview(price);
        auto ori =
            ProductLook::label({87, 202, 65, 13}, ui::Font::systemFont(13), ProductLook::color("b1b1b1"));
        ori->setTag(kOriPrice + i);
        ori->setHidden(true);
        auto strike = ProductLook::line({-1, 6, 40, 1}, ProductLook::color("b1b1b1"));
        strike->setTag(kStrike + i);
        // As a subview of the old price the strike line moves and hides with it, so it needs no
        // hiding of its own.
        ori->addSubview(strike);
        ground->addSubview(ori);
        auto sales =
            ProductLook::label({10, 228, 100, 12}, ui::Font::systemFont(12), ProductLook::color("b1b1b1"));
        sales->setTag(kSales + i);
        ground->addSubview(sales);
        auto badge = ui::ImageView::create({10, 158, 26, 15});
        badge->setTag(kBadge + i);
        ground->addSubview(badge);
        auto button = CustomButton::buttonWithType();
        button->setFrame({x, 10, 148, 260});
        button->setBackgroundColor(ui::Color::clear());
        button->setTag(kButton + i);
        // The cast holds because the handler is attached to this CustomButton, which is therefore
        // the sender.
        button->addTarget([onTap](ui::Control& sender) { onTap(static_cast<const CustomButton&>(sender)); },
                          ui::ControlEventTouchUpInside);
        // Added after the ground and the picture, so the button lies above both and gets the
        // touches.
        cell.contentView()->addSubview(button);
    }
}

template <class View>
std::shared_ptr<View> find(const std::shared_ptr<ui::View>& root, int tag) {
    // Null when the tag is not found or the view is of another class. The caller uses the results
    // unchecked, so tags and classes there must match those in buildCards.
    return std::dynamic_pointer_cast<View>(root->viewWithTag(tag));
}

}  // namespace

std::shared_ptr<DynamicProductNineView> DynamicProductNineView::create(
    ui::Rect frame, std::shared_ptr<DynamicProductListInfo> info,
    std::weak_ptr<ui::ViewController> mainController) {
    auto view = std::make_shared<DynamicProductNineView>(frame, std::move(info), std::move(mainController));
    const bool bar = view->info_->showSearchBar == 1;
    view->build(bar ? 49 : 0);
    if (bar) view->buildSortBar(view, ProductSortBar::Layout::Grid, 49, 30);
    view->bringSubviewToFront(view->centreBusy_);
    view->refreshData();
    return view;
}

ns::Value DynamicProductNineView::pageRequest(long long page) const {
    ns::Value request = ProductPagedList::pageRequest(page);
    // An even page size fills whole rows: 20 products make 10.
    request.set("pageSize", "20");
    return request;
}

int DynamicProductNineView::numberOfRowsInSection(ui::TableView&, int) {
    noteWhetherComplete();
    // Rounds up, so an odd last product gets a row of its own: 5 products make 3 rows, and none
    // make 0.
    return static_cast<int>((totalArray_.size() + 1) / 2);
}

std::shared_ptr<ui::TableViewCell> DynamicProductNineView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("ExampleCell");
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "ExampleCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(ui::Color::clear());
        cell->contentView()->setBackgroundColor(ui::Color::clear());
        // The handler is stored in a button inside this view's own table. A shared pointer there
        // would form a cycle and keep the view alive, so it holds a weak one.
        std::weak_ptr<DynamicProductNineView> weak =
            std::static_pointer_cast<DynamicProductNineView>(shared_from_this());
        // The row style, title font and title colour are read from info_ here, when the cell is
        // built; filling a reused cell does not apply them again.
        buildCards(*cell, *info_, [weak](const CustomButton& button) {
            if (auto me = weak.lock()) me->didSelectBtn(button);
        });
    }
    const auto& root = cell->contentView();
    for (int i = 0; i < 2; ++i) {
        auto button = find<CustomButton>(root, kButton + i);
        auto ground = find<ui::ImageView>(root, kGround + i);
        auto picture = find<ui::ImageView>(root, kPicture + i);
        auto title = find<ui::Label>(root, kTitle + i);
        auto price = find<ui::Label>(root, kPrice + i);
        auto ori = find<ui::Label>(root, kOriPrice + i);
        auto strike = root->viewWithTag(kStrike + i);
        auto sales = find<ui::Label>(root, kSales + i);
        auto badge = find<ui::ImageView>(root, kBadge + i);
        button->setHidden(true);
        ground->setHidden(true);
        // The picture sits beside the ground in the content view, not inside it, so hiding the
        // ground does not hide it. Its image is cleared instead, or an unused card would show the
        // previous product's picture.
        picture->setImage(nullptr);
        title->setText("");
        price->setText("");
        sales->setText("");
        ori->setHidden(true);
        badge->setImage(nullptr);
        // Row 3 holds products 6 and 7. With 7 products in all, index 7 is past the end, so the
        // right card stays hidden and its button lets go of the product it held.
        const size_t k = static_cast<size_t>(indexPath.row) * 2 + static_cast<size_t>(i);
        if (k >= totalArray_.size()) {
            button->setObject({});
            continue;
        }
        const auto& product = totalArray_[k];
        button->setHidden(false);
        ground->setHidden(false);
        button->setObject(product);
        ProductLook::setPicture(picture, product->picUrl, "def_images_186");
        price->setText(product->price);
        sales->setText("共售出" + product->soldCount + "/" + std::to_string(product->commentCount) +
                       "人评价");
        // The frame is set afresh before fit, so the size fitted to a reused cell's former text
        // does not carry over.
        sales->setFrame({10, 228, 100, 12});
        ProductLook::fit(sales);
        if (ns::textBoolValue(product->isRebate)) {
            ori->setHidden(false);
            ori->setText("￥" + product->oriPrice);
            ori->setFrame({87, 202, 65, 13});
            ProductLook::fit(ori);
            // The line is placed in the old price's own coordinates: for a label 40 wide it runs
            // from -1 to 44.
            strike->setFrame({-1, 6, ori->frame().width() + 5, 1});
        }
        const double oneLine = ProductLook::textWidth(product->title, ui::Font::boldSystemFont(16));
        // 28 is the badge's room, counted with or without a badge: a measured width of 100 keeps
        // one line of 16 points, 101 gets 34 for two.
        title->setFrame({10, 158, 128, oneLine + 28 > 128 ? 34.0 : 16.0});
        const int code = ns::textIntValue(product->status);
        // Codes 1 to 3 pick the picture at code - 1, so 2 shows p_hot.png; other codes leave the
        // badge empty. Badge and title share the same origin, and the leading blanks move the
        // first words out from under the badge.
        if (code >= 1 && code <= 3) {
            static const char* const kBadges[] = {"p_new.png", "p_hot.png", "p_rec.png"};
            badge->setImage(ui::Image::imageNamed(kBadges[code - 1]));
            title->setText("        " + product->title);
        } else {
            title->setText(product->title);
        }
    }
    return cell;
}

void DynamicProductNineView::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                     const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void DynamicProductNineView::didSelectBtn(const CustomButton& button) {
    // The product is the one cellForRowAtIndexPath last put on this button, so no row or column
    // has to be worked out from the tap.
    openProduct(button.objectAs<DynamicProductCellInfo>());
}
