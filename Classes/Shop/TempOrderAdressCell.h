#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// The delivery address row of the order confirmation: name, phone and the address text.
class TempOrderAdressCell : public ui::TableViewCell {
public:
    static std::shared_ptr<TempOrderAdressCell> create();

    const ns::Value& dataDic() const { return dataDic_; }
    void setDataDic(ns::Value address) { dataDic_ = std::move(address); }
    void fillData();

    // address1 then address2 without ideographic spaces; the record's address when that is empty.
    static std::string addressText(const ns::Value& address);
    // 44 without an address text, else 132, or 154 when the text takes more than 290 points.
    static double rowHeight(const ns::Value& address);

    std::shared_ptr<ui::Label> nameLabel, phoneNumLabel, titleLabel;
    std::shared_ptr<ui::View> line1, line2, line3, line4;

private:
    ns::Value dataDic_;
};
