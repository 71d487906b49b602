/*
 * Builds the address row and works out how high it must be. The table asks rowHeight for the
 * height first, and fillData later places the text and the lower line for that same height. Both
 * measure the address in the 12-point font against 290 points, so a change to the font or width in
 * one must be made in the other.
 */
#include "Classes/Shop/TempOrderAdressCell.h"

#include "Classes/Shop/AddressRecord.h"
#include "Classes/Shop/ShopLook.h"

using namespace ShopLook;

namespace {

// A phone stored as a number is printed; a missing or null value gives an empty label.
std::string text(const ns::Value& value) {
    return value.isString()   ? std::string(value.string())
           : value.isNumber() ? value.description()
                              : std::string();
}

}  // namespace

std::shared_ptr<TempOrderAdressCell> TempOrderAdressCell::create() {
    auto cell = std::make_shared<TempOrderAdressCell>();
    cell->setFrame({0, 0, 320, 132});
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->setClipsToBounds(true);
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    cell->nameLabel = label({15, 0, 140, 44}, ui::Font::systemFont(14), color("333333"));
    cell->phoneNumLabel =
        label({165, 0, 140, 44}, ui::Font::systemFont(14), color("333333"), ui::TextAlignment::Right);
    cell->titleLabel = label({15, 44, 290, 44}, ui::Font::systemFont(12), color("999999"));
    cell->line1 = line({0, 0, 320, 0.5});
    cell->line2 = line({15, 44, 290, 0.5});
    cell->line3 = line({15, 88, 290, 0.5});
    cell->line4 = line({0, 0, 0, 0});
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(cell->nameLabel), std::shared_ptr<ui::View>(cell->phoneNumLabel),
          std::shared_ptr<ui::View>(cell->titleLabel), cell->line1, cell->line2, cell->line3, cell->line4})
        cell->contentView()->addSubview(view);
    return cell;
}

std::string TempOrderAdressCell::addressText(const ns::Value& address) {
    return AddressRecord::addressText(address);
}

// With no address the row is 44 high, and the clipping set in create cuts off what lies below the
// name and phone.
double TempOrderAdressCell::rowHeight(const ns::Value& address) {
    const std::string text = addressText(address);
    if (text.empty()) return 44;
    return textWidth(text, ui::Font::systemFont(12)) > 290 ? 154 : 132;
}

void TempOrderAdressCell::fillData() {
    nameLabel->setText(text(dataDic_["name"]));
    phoneNumLabel->setText(text(dataDic_["phone"]));
    const std::string address = addressText(dataDic_);
    titleLabel->setText(address);
    const bool wide = textWidth(address, ui::Font::systemFont(12)) > 290;
    titleLabel->setNumberOfLines(wide ? 2 : 1);
    titleLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    const double height = wide ? textHeight(address, ui::Font::systemFont(12), 290) : 14;
    // The text is centred on y = 66, so a single line of 14 starts at 59. The lower line moves
    // from 88 to 110 for wide text, which leaves 44 points below it in both the 132 and the 154
    // row.
    titleLabel->setFrame({15, 66 - height / 2, 290, height});
    line3->setFrame({15, wide ? 110.0 : 88.0, 290, 0.5});
}
