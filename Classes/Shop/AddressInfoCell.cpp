/*
 * Builds the contact row once in create and fills it separately. setDataDic only stores the
 * record, so fillData has to run after it before the labels show the new contact. fillData also
 * places the separator and fits the address label to its text through adjustTipsLabel.
 */
#include "Classes/Shop/AddressInfoCell.h"

#include "Classes/Shop/ShopLook.h"
#include "Platform/UIKit/Image.h"

using namespace ShopLook;

std::shared_ptr<AddressInfoCell> AddressInfoCell::create() {
    auto cell = std::make_shared<AddressInfoCell>();
    cell->setFrame({0, 0, 320, 88});
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    cell->peopleImageView = ui::ImageView::create({15, 14, 16, 16});
    cell->peopleImageView->setImage(ui::Image::imageNamed("icon_people"));
    cell->nameLabel = label({36, 0, 130, 44}, ui::Font::systemFont(14), color("333333"));
    cell->phoneImageView = ui::ImageView::create({175, 14, 16, 16});
    cell->phoneImageView->setImage(ui::Image::imageNamed("icon_phone"));
    cell->phoneNumLabel = label({196, 0, 110, 44}, ui::Font::systemFont(14), color("333333"));
    // The separator has no frame or colour until fillData gives it both.
    cell->line = ui::View::create();
    cell->addressLabel = label({15, 44, 290, 800}, ui::Font::systemFont(13), color("999999"));
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(cell->peopleImageView), std::shared_ptr<ui::View>(cell->nameLabel),
          std::shared_ptr<ui::View>(cell->phoneImageView), std::shared_ptr<ui::View>(cell->phoneNumLabel),
          cell->line, std::shared_ptr<ui::View>(cell->addressLabel)})
        cell->contentView()->addSubview(view);
    return cell;
}

// An empty text is not measured and yields just the 15 points of padding; a text measured at 31
// points yields 46.
double AddressInfoCell::adjustTipsLabel(const std::string& text) {
    return (text.empty() ? 0 : textHeight(text, ui::Font::systemFont(13), 290)) + 15;
}

void AddressInfoCell::fillData() {
    nameLabel->setText(dataDic_["name"].description());
    nameLabel->setTextColor(color("333333"));
    phoneNumLabel->setText(dataDic_["phone"].description());
    phoneNumLabel->setTextColor(color("333333"));
    line->setFrame({15, 44, 290, 0.5});
    line->setBackgroundColor(color("e1e1e1"));
    // A value that is not a string counts as an empty address, which leaves the label 15 points
    // high.
    const std::string address =
        dataDic_["address"].isString() ? std::string(dataDic_["address"].string()) : std::string();
    addressLabel->setFrame({15, 44, 290, 800});
    addressLabel->setText(address);
    addressLabel->setTextColor(color("999999"));
    addressLabel->setFont(ui::Font::systemFont(13));
    addressLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    addressLabel->setNumberOfLines(0);
    // The width of 290 and the 13-point font must stay the same as in adjustTipsLabel, or the
    // height no longer fits the wrapped text.
    addressLabel->setFrame({15, 44, 290, adjustTipsLabel(address)});
}
