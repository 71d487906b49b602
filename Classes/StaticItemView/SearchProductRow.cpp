/*
 * Lays out a product row once in make() and puts one product's values into it in fill(). The two
 * are tied by the tags: fill() accepts only cells built by make(), and its static casts rely on
 * each tag staying on the same type of view. Since a table reuses cells, fill() also resets the
 * frames and the hidden state an earlier product left behind.
 */
#include "Classes/StaticItemView/SearchProductRow.h"

#include "Classes/ShareFunction/ScreenLook.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

namespace SearchProductRow {

namespace {
// The values must differ from each other, as the views are looked up by them alone.
enum Tag {
    kTitle = 500711,
    kPrice = 500712,
    kOriPrice = 500713,
    kSales = 500714,
    kPicture = 500715,
    kStrike = 500716
};

using ScreenLook::color;
using ScreenLook::fit;
using ScreenLook::label;
}  // namespace

std::shared_ptr<ui::TableViewCell> make(const std::string& reuseIdentifier) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, reuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    auto ground = ui::View::create();
    ground->setBackgroundColor(ui::Color::whiteColor());
    cell->setBackgroundView(ground);
    const auto& root = cell->contentView();
    auto picture = ui::ImageView::create({15, 10, 60, 60});
    picture->setTag(kPicture);
    root->addSubview(picture);
    auto title = label({85, 10, 220, 40}, ui::Font::boldSystemFont(16), color("151515"));
    title->setNumberOfLines(2);
    title->setLineBreakMode(ui::LineBreakMode::WordWrap);
    title->setTag(kTitle);
    root->addSubview(title);
    auto price = label({85, 50, 80, 20}, ui::Font::boldSystemFont(14), color("dc1203"));
    price->setTag(kPrice);
    root->addSubview(price);
    auto ori = label({180, 50, 100, 20}, ui::Font::systemFont(12), color("898989"));
    ori->setTag(kOriPrice);
    ori->setHidden(true);
    auto strike = ui::View::create({0, 10, 100, 1});
    strike->setBackgroundColor(color("898989"));
    strike->setTag(kStrike);
    // As a child of the old-price label, the line hides and moves with it.
    ori->addSubview(strike);
    root->addSubview(ori);
    auto sales = label({85, 70, 100, 20}, ui::Font::systemFont(13), color("b5b5b5"));
    sales->setTag(kSales);
    root->addSubview(sales);
    return cell;
}

void fill(ui::TableViewCell& cell, const DynamicProductCellInfo& product) {
    const auto& root = cell.contentView();
    auto picture = std::static_pointer_cast<ui::ImageView>(root->viewWithTag(kPicture));
    auto title = std::static_pointer_cast<ui::Label>(root->viewWithTag(kTitle));
    auto price = std::static_pointer_cast<ui::Label>(root->viewWithTag(kPrice));
    auto ori = std::static_pointer_cast<ui::Label>(root->viewWithTag(kOriPrice));
    auto sales = std::static_pointer_cast<ui::Label>(root->viewWithTag(kSales));
    // Clears the former product's picture, which would otherwise stay while the new one loads.
    picture->setImage(nullptr);
    net::WebImage::setImageWithURL(picture, product.picUrl);
    title->setText(product.title);
    // Without a price the label stays blank instead of showing a lone currency sign.
    price->setText(product.price.empty() ? "" : "￥" + product.price);
    // Back to the full frame first, so the size fitted to an earlier price does not carry over.
    price->setFrame({85, 50, 80, 20});
    fit(price);
    ori->setHidden(true);
    // Both are needed: a product marked as discounted but without an old price shows no struck
    // label.
    if (ns::textBoolValue(product.isRebate) && !product.oriPrice.empty()) {
        ori->setHidden(false);
        ori->setText("￥" + product.oriPrice);
        ori->setFrame({180, price->frame().y(), 100, 20});
        fit(ori);
        // Must follow fit(ori), whose size it uses, in the label's own coordinates: a label 50
        // wide and 16 high gets the line {0, 8, 50, 1}.
        root->viewWithTag(kStrike)->setFrame({0, ori->frame().height() / 2, ori->frame().width(), 1});
    }
    sales->setText("购买：" + product.soldCount);
}

}  // namespace SearchProductRow
