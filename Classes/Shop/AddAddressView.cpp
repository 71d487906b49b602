/*
 * Supplies the texts, pictures and lower rows of the form for a new address; the base class builds
 * the rest and calls in here while its view loads.
 */
#include "Classes/Shop/AddAddressView.h"

#include "Classes/Shop/AddressLook.h"

using namespace AddressLook;

AddressFormView::Look AddAddressView::look() const {
    return {"添加收货地址", "buy_btn_close.png", "保存", "收货人:", "icon_64", "icon_68", 0};
}

void AddAddressView::buildLowerForm() {
    const double width = sView()->bounds().width();
    const ui::Color lineColour = color("f0efed");
    // Full-width lines close the panel at 0 and 220; the inset ones part its 44-point rows.
    for (double y : {0.0, 220.0}) moveView_->addSubview(line({0, y, width, 0.5}, lineColour));
    for (double y : {44.0, 88.0, 132.0, 176.0})
        moveView_->addSubview(line({15, y, width - 30, 0.5}, lineColour));
    streetField_ = addField(132, "不能全部为数字", ui::KeyboardType::Default, 13);
    addDefaultSwitch(176);
}

void AddAddressView::backBtn() {
    dismissViewController(true);
}

void AddAddressView::changeSucced() {
    dismissViewController(true);
}
