/*
 * Fills the shared address form from an existing record and adds a street box that grows with its
 * text and a delete button. The record must be set before the view loads, since viewDidLoad and
 * buildLowerForm read it. Saving runs through the base class, and deletion uses the same
 * runRequest, so both end in changeSucced, which pops the screen.
 */
#include "Classes/Shop/AddressDetailView.h"

#include <algorithm>

#include "Classes/Shop/AddressLook.h"
#include "Classes/Shop/AddressRecord.h"
#include "Classes/Shop/AddressService.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/NavigationController.h"

using namespace AddressLook;

namespace {
// The street text view's room around its lines.
constexpr double kTextViewInsets = 16;
}  // namespace

AddressFormView::Look AddressDetailView::look() const {
    return {"修改地址", "buy_btn_back.png", "完成", "姓名:", "buy_default2.png", "buy_default1.png", 2};
}

void AddressDetailView::viewDidLoad() {
    // Must precede the base call, which builds the default switch and draws it from isDefault_.
    isDefault_ = addressDict_["isDefault"].boolValue();
    AddressFormView::viewDidLoad();
    // The fields and the picker exist only after the base call.
    nameField_->setText(AddressRecord::text(addressDict_, "name"));
    phoneField_->setText(AddressRecord::text(addressDict_, "phone"));
    phoneField_->setFont(ui::Font::systemFont(14));
    const std::string region =
        AddressRecord::withoutIdeographicSpaces(AddressRecord::text(addressDict_, "address1"));
    areaField_->setText(region);
    areaField_->setFont(ui::Font::systemFont(14));
    // doneBtn takes the area id from the picker, so the picker needs the record's id even if the
    // member never opens it.
    picker_->setRegion(region, AddressRecord::text(addressDict_, "areaId"));
}

void AddressDetailView::buildLowerForm() {
    const double width = sView()->bounds().width();
    const ui::Font font = ui::Font::systemFont(15);
    const std::string street = AddressRecord::text(addressDict_, "address2");
    // At least one 44-point row: text 20 high gives 36 and so 44, text 54 high gives 70.
    const double h = std::max(44.0, textHeight(street, font, 220) + kTextViewInsets);
    textView_ = ui::TextView::create({80, 132, 220, h});
    textView_->setText(street);
    textView_->setFont(font);
    textView_->setTextColor(color("999999"));
    textView_->setBackgroundColor(ui::Color::clear());
    textView_->setKeyboardType(ui::KeyboardType::Default);
    textView_->setReturnKeyType(ui::ReturnKeyType::Next);
    textView_->setDelegate(std::static_pointer_cast<AddressDetailView>(shared_from_this()));
    moveView_->addSubview(textView_);

    // The 34 is the height of the default switch, which sits below the street: a box of 70 makes
    // the panel 236 high.
    panel_->setFrame({0, 0, width, 132 + h + 34});
    const ui::Color lineColour = color("f0efed");
    for (double y : {44.0, 88.0, 132.0, 132.0 + h})
        moveView_->addSubview(line({15, y, width - 30, 0.5}, lineColour));
    addDefaultSwitch(132 + h);

    deleteButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Starts 10 points below the panel's end.
    deleteButton_->setFrame({10, 132 + h + 44, 300, 40});
    deleteButton_->layer().cornerRadius = 5;
    deleteButton_->setClipsToBounds(true);
    deleteButton_->setBackgroundColor(ui::Color::rgba(240 / 255.0, 108 / 255.0, 78 / 255.0));
    auto caption =
        label({0, 0, 300, 40}, ui::Font::systemFont(18), ui::Color::whiteColor(), ui::TextAlignment::Center);
    caption->setText("删除收货地址");
    deleteButton_->addSubview(caption);
    onTap(deleteButton_, call(std::static_pointer_cast<AddressDetailView>(shared_from_this()),
                              &AddressDetailView::deleteBtn));
    moveView_->addSubview(deleteButton_);
}

// Judges by the region text on show, which comes from the record or from the picker.
bool AddressDetailView::regionMissing() const {
    return ns::trim(areaField_->text()).empty();
}

std::string AddressDetailView::recordId() const {
    return AddressRecord::text(addressDict_, "id");
}

void AddressDetailView::areaBtn() {
    // Only the first opening preselects the record's area; later ones leave the picker as the
    // member left it.
    if (!preselected_) {
        preselected_ = true;
        picker_->preselect(AddressRecord::text(addressDict_, "areaId"));
    }
    AddressFormView::areaBtn();
}

bool AddressDetailView::shouldChangeTextInRange(ui::TextView& view, ui::TextRange,
                                                const std::string& replacement) {
    // The return key arrives as a lone newline: it closes the keyboard and is kept out of the
    // text.
    if (replacement != "\n") return true;
    view.resignFirstResponder();
    return false;
}

void AddressDetailView::deleteBtn() {
    if (requestRunning_) return;
    ui::AlertView::create("", "确定删除此收货地址？",
                          std::static_pointer_cast<AddressDetailView>(shared_from_this()), "取消", {"确定"})
        ->show();
}

void AddressDetailView::didDismissWithButtonIndex(ui::AlertView&, long index) {
    // Index 0 is the cancel button, 1 the confirming one.
    if (index == 1) deleteContact();
}

void AddressDetailView::deleteContact() {
    runRequest("deleteContact", AddressService::deleteRequest(recordId()), "删除收货地址成功！",
               "删除收货地址失败！");
}

void AddressDetailView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void AddressDetailView::changeSucced() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
