/*
 * Runs the screen that ships an order: a courier is picked, a tracking number is typed, and both
 * go to the order screen, which is held weakly. The rows leftRow_ and rightRow_ are the shared
 * state. The picker callbacks write them, chosenLetter() turns the left one into a courier list,
 * and updateExpressLabel() turns the pair into the label text and the value to send. The tables
 * must be loaded before that label is first updated. Picker panel and keyboard give way to one
 * another, so opening one dismisses the other.
 */
#include "Classes/Preview/PreviewExpressView.h"

#include "Classes/Preview/PreviewLook.h"
#include "Classes/ShareFunction/PickerPanel.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

namespace {

// One row of the picker's left column together with the rows the right column shows for it; the
// vector's order is the order on screen.
struct CourierGroup {
    const char* key;
    std::vector<std::pair<const char*, const char*>> couriers;  // value, title
};

// The letters in column order (R before Q), each with its couriers in order.
const std::vector<CourierGroup>& courierTable() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<CourierGroup> table = {
        {"A", {{"aae", "AAE快递"}, {"anjie", "安捷快递"}}},
        {"B", {{"balunzhi", "巴伦支"}, {"baotongda", "宝通达"}, {"benteng", "成都奔腾国际快递"}}},
        {"D", {{"dhl", "DHL快递"}, {"datian", "大田物流"}, {"debang", "德邦物流"}}},
        {"E", {{"ems", "EMS快递"}, {"ees", "百福东方物流"}}},
        {"F", {{"fengda", "丰达快递"}, {"fedex", "FedEx(国际件)"}}},
        {"G",
         {{"guotong", "国通快递"},
          {"gdyz", "广东邮政物流"},
          {"gongsuda", "共速达"},
          {"gnxb", "邮政国内小包"}}},
        {"H", {{"huitong", "汇通快递"}, {"huayu", "华宇物流"}, {"huiqiang", "汇强快递"}}},
        {"J", {{"jiaji", "佳吉快运"}, {"jiayi", "佳怡物流"}, {"jingdong", "京东快递"}}},
        {"K", {{"kuaijie", "快捷速递"}}},
        {"L", {{"longbang", "龙邦速递"}, {"lejiedi", "联邦快递"}, {"lianhaotong", "联昊通"}}},
        {"N", {{"nell", "尼尔快递"}}},
        {"R", {{"rufeng", "如风达"}, {"rpx", "RPX保时达"}}},
        {"Q", {{"quanyi", "全一快递"}, {"quanfeng", "全峰快递"}, {"quanritong", "全日通"}}},
        {"S", {{"shentong", "申通快递"}, {"shunfeng", "顺丰快递"}, {"sure", "速尔快递"}}},
        {"T", {{"tnt", "TNT快递"}, {"tiantian", "天天快递"}}},
        {"U", {{"ups", "UPS快递"}, {"usps", "USPS(美国邮政)"}}},
        {"X", {{"xinbang", "新邦物流"}, {"xinfeng", "信丰快递"}, {"xianglong", "祥龙运通快递"}}},
        {"Y",
         {{"yuantong", "圆通快递"}, {"yunda", "韵达快递"}, {"yuanzhi", "元智捷诚"}, {"yousu", "优速快递"}}},
        {"Z",
         {{"zhongtong", "中通快递"},
          {"zhongtie", "中铁快运"},
          {"zhaijisong", "宅急送"},
          {"zhongyou", "中邮物流"}}},
    };
    return table;
}

std::shared_ptr<ui::Label> caption(const ui::Rect& frame, const std::string& text) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setText(text);
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(ui::Font::systemFont(14));
    return label;
}

// A rounded box: a faint border with a soft shadow around a half-white fill.
std::shared_ptr<ui::View> styledBox(const ui::Rect& frame) {
    auto box = ui::View::create(frame);
    box->setBackgroundColor(ui::Color::clear());
    // Border and fill sit in the box's own coordinates, so the origin of the frame is dropped and
    // only its size is kept.
    const ui::Rect inside{0, 0, frame.width(), frame.height()};
    auto border = ui::View::create(inside);
    border->setUserInteractionEnabled(false);
    border->layer().cornerRadius = 4;
    border->layer().borderWidth = 1;
    border->layer().borderColor = ui::Color::white(1, 0.05);
    border->layer().shadowOpacity = 0.2;
    box->addSubview(border);
    auto fill = ui::View::create(inside);
    fill->setUserInteractionEnabled(false);
    fill->setBackgroundColor(ui::Color::white(1, 0.5));
    fill->layer().cornerRadius = 4;
    // Only the fill is clipped. The shadow is drawn outside the border's bounds and would be cut
    // off if the border were clipped too.
    fill->layer().masksToBounds = true;
    border->addSubview(fill);
    return box;
}

}  // namespace

// Works only once a shared_ptr owns the screen, so it can't be called from a constructor.
std::shared_ptr<PreviewExpressView> PreviewExpressView::self() {
    return std::static_pointer_cast<PreviewExpressView>(shared_from_this());
}

void PreviewExpressView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    // The button and panel callbacks hold the screen weakly. They are stored in views that the
    // screen itself owns, so strong pointers would form a cycle and keep it alive.
    std::weak_ptr<PreviewExpressView> weak = self();
    PreviewLook::addBackdrop(s);
    auto bar = PreviewLook::addTopBar(
        s, "确认发货",
        [weak] {
            if (auto me = weak.lock()) me->backBtn();
        },
        PreviewLook::kWideBarTitle);

    auto card = ui::View::create({8, 54, w - 16, 214});
    card->setBackgroundColor(ui::Color::clear());
    // The shadow picture is wider than the card by 2.5 points on both sides (w - 11 against w -
    // 16) and reaches 2 points above and 3 below it.
    auto cardPicture = ui::ImageView::create({-2.5, -2, w - 11, 219});
    // The insets keep the 10-point edges of the picture unstretched while its middle grows to the
    // size of the card.
    if (auto shadow = ui::Image::imageNamed("sys_pre_shadowbg.png"))
        cardPicture->setImage(shadow->resizableImage({10, 10, 10, 10}));
    card->addSubview(cardPicture);

    card->addSubview(caption({12, 14, 232, 20}, "请选择物流："));
    auto courierBox = styledBox({12, 34, w - 40, 40});
    courierButton_ = ui::Button::buttonWithType();
    courierButton_->setFrame({0, 0, w - 40, 40});
    courierButton_->setBackgroundColor(ui::Color::clear());
    courierButton_->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->expressBtn();
        },
        ui::ControlEventTouchUpInside);
    courierBox->addSubview(courierButton_);
    expressLabel_ = ui::Label::create({10, 0, w - 60, 40});
    expressLabel_->setBackgroundColor(ui::Color::clear());
    expressLabel_->setTextColor(ui::Color::blackColor());
    expressLabel_->setFont(ui::Font::systemFont(14));
    // The label lies on top of the button, so it must let touches through for a tap on the
    // courier's name to open the picker.
    expressLabel_->setUserInteractionEnabled(false);
    courierBox->addSubview(expressLabel_);
    auto arrow = ui::ImageView::create({247, 10, 19, 19});
    arrow->setImage(ui::Image::imageNamed("sys_pre_orderarrow.png"));
    courierBox->addSubview(arrow);
    card->addSubview(courierBox);

    card->addSubview(caption({12, 86, 232, 20}, "请输入快递单号："));
    auto numberBox = styledBox({12, 106, w - 40, 40});
    textField_ = ui::TextField::create({10, 0, w - 60, 40});
    textField_->setBorderStyle(ui::TextBorderStyle::None);
    textField_->setBackgroundColor(ui::Color::clear());
    textField_->setTextColor(ui::Color::blackColor());
    textField_->setFont(ui::Font::systemFont(14));
    textField_->setKeyboardType(ui::KeyboardType::EmailAddress);
    textField_->setReturnKeyType(ui::ReturnKeyType::Done);
    // As delegate the screen learns when typing starts, which sends the picker away, and when
    // Return is pressed, which closes the keyboard.
    textField_->setDelegate(self());
    numberBox->addSubview(textField_);
    card->addSubview(numberBox);

    shipButton_ = ui::Button::buttonWithType();
    shipButton_->setFrame({110, 161, 84, 38});
    shipButton_->setImage(ui::Image::imageNamed("sys_pre_ship2.png"));
    shipButton_->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->shipBtn();
        },
        ui::ControlEventTouchUpInside);
    card->addSubview(shipButton_);
    s->addSubview(card);

    // The panel starts with its top edge at h, just below the visible area. Its centre is then h +
    // 130, the same place pickerViewMoveDown() sends it back to.
    PickerPanel panel = PickerPanel::create(
        {0, h, w, kPickerHeight},
        [weak] {
            if (auto me = weak.lock()) me->pickerCancelBtn();
        },
        [weak] {
            if (auto me = weak.lock()) me->pickerDoneBtn();
        },
        self(), self());
    PreviewLook::darkenPickerBar(*panel.bar, true);
    pickerView_ = panel.view;
    // Hidden until the first pickerViewMoveUp(); after that it is only moved below the edge and
    // not hidden again.
    pickerView_->setHidden(true);
    picker_ = panel.picker;
    s->addSubview(pickerView_);

    addTapRecognizer();

    // The data has to be there before the label is updated. Rows 0 and 0 then give the label "A
    // AAE快递" and the value "aae", so a courier is chosen without opening the picker.
    loadPickData();
    leftRow_ = 0;
    rightRow_ = 0;
    updateExpressLabel();
}

// Clears both containers first, so a second call rebuilds them instead of doubling the letters.
void PreviewExpressView::loadPickData() {
    pickData_.clear();
    pickLeftData_.clear();
    for (const auto& group : courierTable()) {
        auto& couriers = pickData_[group.key];
        for (const auto& [value, title] : group.couriers) couriers.push_back({value, title, group.key});
        // The map sorts its keys, so the order on screen is kept in this separate list: R is at
        // index 11 and Q at 12.
        pickLeftData_.emplace_back(group.key);
    }
}

// The result points into pickData_ and is valid only until loadPickData() clears the map.
const std::vector<PreviewExpressView::Courier>* PreviewExpressView::chosenLetter() const {
    if (leftRow_ < 0 || leftRow_ >= static_cast<int>(pickLeftData_.size())) return nullptr;
    auto it = pickData_.find(pickLeftData_[static_cast<size_t>(leftRow_)]);
    return it == pickData_.end() ? nullptr : &it->second;
}

// Turns the two rows into label and value: rows 2 and 1 give "D 大田物流" and "datian". If either row
// is out of range, both keep what they had.
void PreviewExpressView::updateExpressLabel() {
    const auto* couriers = chosenLetter();
    if (!couriers || rightRow_ < 0 || rightRow_ >= static_cast<int>(couriers->size())) return;
    const Courier& courier = (*couriers)[static_cast<size_t>(rightRow_)];
    expressLabel_->setText(pickLeftData_[static_cast<size_t>(leftRow_)] + " " + courier.title);
    expressValue_ = courier.value;
}

void PreviewExpressView::expressBtn() {
    pickerViewMoveUp();
    picker_->reloadComponent(0);
    picker_->selectRow(leftRow_, 0, true);
    // Column 1 is filled from leftRow_, so it is reloaded before rightRow_ is selected in it;
    // otherwise the row could be looked up among another letter's couriers.
    picker_->reloadComponent(1);
    picker_->selectRow(rightRow_, 1, true);
}

void PreviewExpressView::pickerViewMoveUp() {
    // Ends editing first, so that the keyboard doesn't stay up together with the panel.
    tapGesture();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    pickerView_->setHidden(false);
    s->bringSubviewToFront(pickerView_);
    // The animation gets its own shared pointer to the panel and so needs nothing from the screen
    // while it runs.
    auto container = pickerView_;
    ui::View::animate(kSlideDuration, [container, w, h] {
        container->setCenter({w / 2, h - kPickerHeight / 2});
    });
}

// Also called when typing starts with the panel already down; the target is then the place it is
// in. With h = 480 the centre goes to 610 and the top edge to 480.
void PreviewExpressView::pickerViewMoveDown() {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    auto container = pickerView_;
    ui::View::animate(kSlideDuration, [container, w, h] {
        container->setCenter({w / 2, h + kPickerHeight / 2});
    });
}

// didSelectRow() has already stored the choice while the columns turned, so only the panel is left
// to close.
void PreviewExpressView::pickerDoneBtn() {
    pickerViewMoveDown();
}

void PreviewExpressView::pickerCancelBtn() {
    pickerViewMoveDown();
}

int PreviewExpressView::numberOfComponentsInPickerView(ui::PickerView&) {
    return 2;
}

int PreviewExpressView::numberOfRowsInComponent(ui::PickerView&, int component) {
    if (component == 0) return static_cast<int>(pickLeftData_.size());
    // The row count of column 1 follows leftRow_, so the column must be reloaded whenever that
    // changes.
    const auto* couriers = chosenLetter();
    return couriers ? static_cast<int>(couriers->size()) : 0;
}

std::string PreviewExpressView::titleForRow(ui::PickerView&, int row, int component) {
    if (row < 0) return {};
    if (component == 0)
        return row < static_cast<int>(pickLeftData_.size()) ? pickLeftData_[static_cast<size_t>(row)]
                                                            : std::string();
    const auto* couriers = chosenLetter();
    if (!couriers || row >= static_cast<int>(couriers->size())) return {};
    return (*couriers)[static_cast<size_t>(row)].title;
}

void PreviewExpressView::didSelectRow(ui::PickerView& picker, int row, int component) {
    if (component == 0) {
        // leftRow_ is set before the reload because the reload asks for the couriers of the new
        // letter. The right row is then read back from the picker, since the old one may not
        // exist: row 3 under Y has no counterpart under K, which has a single courier.
        leftRow_ = row;
        picker.reloadComponent(1);
        rightRow_ = picker.selectedRowInComponent(1);
    } else {
        rightRow_ = row;
    }
    updateExpressLabel();
}

void PreviewExpressView::addTapRecognizer() {
    std::weak_ptr<PreviewExpressView> weak = self();
    sView()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->tapGesture();
    }));
}

void PreviewExpressView::removeRecognizers() {
    // The list is copied, so removing entries doesn't disturb the loop. It takes off whatever
    // recognizers sView() has, including ones added for other purposes.
    const auto recognizers = sView()->gestureRecognizers();
    for (const auto& r : recognizers) sView()->removeGestureRecognizer(r.get());
}

void PreviewExpressView::textFieldDidBeginEditing(ui::TextField&) {
    pickerViewMoveDown();
    // Removing before adding leaves exactly one recognizer, whether the one from viewDidLoad() is
    // still there or a tap has already taken it off.
    removeRecognizers();
    addTapRecognizer();
}

bool PreviewExpressView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

// The recognizer goes away with the keyboard and comes back when the field is edited again.
void PreviewExpressView::tapGesture() {
    view()->endEditing(true);
    removeRecognizers();
}

void PreviewExpressView::shipBtn() {
    if (expressValue_.empty()) {
        PreviewLook::toastTop("请选择物流！");
        return;
    }
    // The number goes out as typed; one of blanks alone is no number.
    const std::string number = textField_->text();
    if (ns::trim(number).empty()) {
        PreviewLook::toastTop("快递单号为空，请输入！");
        textField_->becomeFirstResponder();
        return;
    }
    // The order screen may be gone by now; then nothing is sent and this screen just closes.
    // Otherwise the order is handed over before the pop, and no result is waited for here.
    if (auto order = orderView()) order->shipOrder(expressValue_, number);
    if (auto nav = navigationController()) nav->popViewController(true);
}

void PreviewExpressView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}
