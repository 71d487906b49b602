#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// An order's delivery contact: name and phone in the top 44 points, the whole address below the
// separator, as tall as it needs.
class AddressInfoCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "addressCell";
    AddressInfoCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {}
    static std::shared_ptr<AddressInfoCell> create();

    const ns::Value& dataDic() const { return dataDic_; }
    void setDataDic(ns::Value contact) { dataDic_ = std::move(contact); }
    void fillData();
    // The text's height in the 13-point system font at 290 points, plus 15.
    static double adjustTipsLabel(const std::string& text);

    std::shared_ptr<ui::Label> nameLabel, phoneNumLabel, addressLabel;
    std::shared_ptr<ui::ImageView> peopleImageView, phoneImageView;
    std::shared_ptr<ui::View> line;

private:
    ns::Value dataDic_;
};
