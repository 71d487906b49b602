#pragma once

#include <functional>
#include <memory>

#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/Shop/CustomTextField.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A row of the cart: picture, title, unit price, quantity (a label, or minus, field and plus in edit
// mode), delete and the row's subtotal.
class ShopCartCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ShopCartCell";
    // The row's buttons: minus, plus, delete, open the product; and "完成" on the bar that the
    // quantity field's keyboard carries.
    struct Actions {
        std::function<void(CustomButton&)> reduce, add, remove, select;
        std::function<void()> fieldDone;
    };

    static std::shared_ptr<ShopCartCell> create(const Actions& actions,
                                                std::weak_ptr<ui::TextFieldDelegate> fieldDelegate);
    explicit ShopCartCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {}

    // Shows the cart row of that index; the edit controls only in edit mode.
    void fill(const ns::Value& row, long index, bool editing, double tableWidth);
    // The quantity and the subtotal after a change.
    void showNumber(const ns::Value& row);

    std::shared_ptr<CustomTextField> numberField() const { return field_; }
    std::shared_ptr<ui::Label> subtotalLabel() const { return subtotal_; }

private:
    void build(const Actions& actions, std::weak_ptr<ui::TextFieldDelegate> fieldDelegate);
    static std::shared_ptr<ui::View> keyboardBar(std::function<void()> done);

    std::shared_ptr<ui::ImageView> picture_, fieldFrame_;
    std::shared_ptr<ui::Label> title_, yen_, price_, numberLabel_, subtotal_;
    std::shared_ptr<CustomTextField> field_;
    std::shared_ptr<CustomButton> minus_, plus_, delete_, open_;
};
