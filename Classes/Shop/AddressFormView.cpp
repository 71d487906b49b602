/*
 * Builds the address form shared by adding and editing, keeps the field in use above the keyboard,
 * checks the entries and sends them. Subclasses supply the lower rows, texts and record id through
 * overrides that are called while the view loads and when saving. All rows lie in moveView_, which
 * slides as one piece. The region comes from a picker, and typing, picking and tapping the
 * background each close what the others opened. Requests pass through runRequest, one at a time,
 * and only a success calls changeSucced.
 */
#include "Classes/Shop/AddressFormView.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/Shop/AddressLook.h"
#include "Classes/Shop/AddressService.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

using namespace AddressLook;

namespace {
// Resting top of moveView_, to which moveFormBack returns it.
constexpr double kFormTop = 44;

void viewAnimation(const std::shared_ptr<ui::View>& view, ui::Rect frame) {
    ui::View::animate(0.25, 0, ui::AnimationOptionCurveEaseInOut, [view, frame] { view->setFrame(frame); });
}
}  // namespace

std::shared_ptr<AddressFormView> AddressFormView::self() {
    return std::static_pointer_cast<AddressFormView>(shared_from_this());
}

AddressFormView::~AddressFormView() {
    // The observers are registered under this pointer, so they have to go with the object.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void AddressFormView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const Look l = look();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0));

    // Comes first because the captions, fields and lower rows are all added to moveView_.
    moveView_ = ui::View::create({0, kFormTop, w, h});
    moveView_->setBackgroundColor(ui::Color::clear());
    s->addSubview(moveView_);
    panel_ = ui::View::create({0, 0, w, 220});
    panel_->setBackgroundColor(ui::Color::whiteColor());
    moveView_->addSubview(panel_);

    auto strip = addTopBar(s, l.title);
    addBarButton(strip, kBackButton, l.leftPicture, "", 13, call(self(), &AddressFormView::backBtn));
    addBarButton(strip, kRightButton, "", l.rightTitle, 13, call(self(), &AddressFormView::doneBtn));

    addCaption(0, l.nameCaption, color("666666"));
    nameField_ = addField(0, "最少两个字", ui::KeyboardType::Default, 13);
    addCaption(44, "电话号码:", color("666666"));
    phoneField_ = addField(44, "不少于7位", ui::KeyboardType::NumbersAndPunctuation, 13);
    addCaption(88, "所在地区:", ui::Color::grayColor());
    areaField_ = addField(88, "请选择所在地区", ui::KeyboardType::Default, 13);
    // The region can't be typed: the field ignores touches and the clear button laid over it opens
    // the picker.
    areaField_->setUserInteractionEnabled(false);
    auto areaButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    areaButton->setFrame({80, 88, 225, 44});
    areaButton->setBackgroundColor(ui::Color::clear());
    onTap(areaButton, call(self(), &AddressFormView::areaBtn));
    moveView_->addSubview(areaButton);
    addCaption(132, "详细地址:", ui::Color::grayColor());
    // The picker does not exist yet at this point, so an override must not use picker_.
    buildLowerForm();

    picker_ = RegionPicker::create(s, l.pickerBarStyle, std::make_shared<RegionDatabase>());
    std::weak_ptr<ui::TextField> area = areaField_;
    // The callback holds the field weakly, so the picker does not keep it alive.
    picker_->setRegionShown([area](const std::string& text) {
        if (auto field = area.lock()) field->setText(text);
    });
    busy_ = addBusyIndicator(s);
    resetTapRecognizer(true);

    auto& centre = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<AddressFormView> weak = self();
    centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto me = weak.lock()) me->keyboardWillShow(n);
    });
    centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto me = weak.lock()) me->keyboardWillHide(n);
    });
}

void AddressFormView::addCaption(double y, const std::string& text, const ui::Color& colour) {
    auto caption = label({15, y, 60, 44}, ui::Font::boldSystemFont(13), colour);
    caption->setText(text);
    moveView_->addSubview(caption);
}

std::shared_ptr<ui::TextField> AddressFormView::addField(double y, const std::string& placeholder,
                                                         ui::KeyboardType keyboard, double fontSize) {
    auto field = ui::TextField::create({80, y, 220, 44});
    field->setTextColor(color("999999"));
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setBackgroundColor(ui::Color::clear());
    field->setFont(ui::Font::systemFont(fontSize));
    field->setPlaceholder(placeholder);
    field->setKeyboardType(keyboard);
    field->setReturnKeyType(ui::ReturnKeyType::Next);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setDelegate(self());
    moveView_->addSubview(field);
    return field;
}

void AddressFormView::addDefaultSwitch(double y) {
    defaultButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    defaultButton_->setFrame({15, y, 150, 34});
    defaultButton_->setBackgroundColor(ui::Color::clear());
    defaultView_ = ui::ImageView::create({5, 7, 19, 19});
    defaultButton_->addSubview(defaultView_);
    defaultLabel_ = label({30, 0, 150, 34}, ui::Font::boldSystemFont(13), ui::Color::grayColor());
    defaultButton_->addSubview(defaultLabel_);
    onTap(defaultButton_, call(self(), &AddressFormView::defaultBtn));
    moveView_->addSubview(defaultButton_);
    // Needs both the picture view and the label, so it comes last; isDefault_ has to hold its
    // starting value by now.
    showDefault();
}

void AddressFormView::showDefault() {
    const Look l = look();
    defaultView_->setImage(ui::Image::imageNamed(isDefault_ ? l.defaultOnPicture : l.defaultOffPicture));
    defaultLabel_->setText(isDefault_ ? "取消设置成默认收货地址" : "设置成默认收货地址");
}

void AddressFormView::defaultBtn() {
    isDefault_ = !isDefault_;
    showDefault();
}

void AddressFormView::areaBtn() {
    // Gives up the keyboard before the picker moves up.
    closeKeyboards();
    picker_->pickerViewMoveUp();
}

void AddressFormView::closeKeyboards() {
    nameField_->resignFirstResponder();
    phoneField_->resignFirstResponder();
    closeStreetKeyboard();
}

// Removes every recognizer on the content view, not only the one added here, and then adds one
// fresh tap if asked. Clearing first keeps repeated calls from stacking several taps.
void AddressFormView::resetTapRecognizer(bool addFresh) {
    const auto& s = sView();
    // A copy of the list, because the loop removes recognizers from the view.
    const auto recognizers = s->gestureRecognizers();
    for (const auto& recognizer : recognizers) s->removeGestureRecognizer(recognizer.get());
    if (!addFresh) return;
    std::weak_ptr<AddressFormView> weak = self();
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->tapGesture();
    });
    // Lets the buttons and fields under the finger still receive the touch that closes the
    // keyboard.
    tap->setCancelsTouchesInView(false);
    tap->setDelegate(self());
    s->addGestureRecognizer(tap);
}

void AddressFormView::moveFormBack() {
    const ui::Rect content = sView()->bounds();
    viewAnimation(moveView_, {0, kFormTop, content.width(), content.height()});
}

void AddressFormView::tapGesture() {
    closeKeyboards();
    picker_->pickerViewMoveDown();
    // The tap is taken off once it has done its work; the next textFieldDidBeginEditing puts it
    // back.
    resetTapRecognizer(false);
    moveFormBack();
}

void AddressFormView::keyboardWillShow(const ns::Notification& notification) {
    for (const auto& editor : movingEditors()) {
        if (!editor->isFirstResponder()) continue;
        const double keyboard =
            ui::Keyboard::frameFromUserInfo(notification.userInfo, ui::Keyboard::kFrameEndKey).height();
        const ui::Rect f = editor->frame();
        // Height needed from the form's resting top to the content's bottom: the 54 is kFormTop
        // plus a gap of 10. A field at 132, 44 high, with a keyboard of 320 needs 550; in a
        // content height of 480 the form's top goes to 480 - 550 + 44 = -26. The field then ends
        // at 150, 10 points above the keyboard's edge at 160.
        const double need = keyboard + f.y() + f.height() + 54;
        const ui::Rect content = sView()->bounds();
        if (need > content.height())
            viewAnimation(moveView_,
                          {0, content.height() - need + kFormTop, content.width(), content.height()});
        return;
    }
}

void AddressFormView::keyboardWillHide(const ns::Notification&) {
    moveFormBack();
}

void AddressFormView::textFieldDidBeginEditing(ui::TextField&) {
    // Typing and picking exclude each other, so the picker goes down when a field gets the focus.
    picker_->pickerViewMoveDown();
    resetTapRecognizer(true);
}

bool AddressFormView::textFieldShouldReturn(ui::TextField& field) {
    // The return key leads from name to phone to street; in any other field it closes the
    // keyboard.
    if (&field == nameField_.get()) {
        phoneField_->becomeFirstResponder();
    } else if (&field == phoneField_.get()) {
        focusStreet();
    } else {
        field.resignFirstResponder();
    }
    return true;
}

void AddressFormView::doneBtn() {
    if (requestRunning_) return;
    // The trimmed values are both checked and sent, so an entry of blanks counts as empty.
    const std::string name = ns::trim(nameField_->text());
    const std::string phone = ns::trim(phoneField_->text());
    const std::string street = ns::trim(streetText());
    std::string refusal;
    // The first rule that fails decides the message, from the top of the form down; a refusal
    // leaves the keyboard and the form as they are.
    if (name.empty()) {
        refusal = "收货人姓名为空，请重新输入！";
    } else if (phone.empty()) {
        refusal = "手机号码为空，请重新输入！";
    } else if (!PublicMethod::validateTelephone(phone)) {
        refusal = "手机号码格式不对，请重新输入！";
    } else if (regionMissing()) {
        refusal = "所在地区为空，请重新输入！";
    } else if (street.empty()) {
        refusal = "详细地址为空，请重新输入！";
    }
    if (!refusal.empty()) return toastTop(refusal);

    closeKeyboards();
    resetTapRecognizer(false);
    moveFormBack();

    const auto& app = AppState::shared();
    const std::string areaId = picker_->areaId();
    std::string postalCode = picker_->database().postalCode(areaId);
    // The subclass's code stands in when the lookup by area id finds nothing.
    if (postalCode.empty()) postalCode = fallbackPostalCode();
    const ns::Value request(ns::Dictionary{{"appId", app.myCilentFlag},
                                           {"id", recordId()},
                                           {"name", name},
                                           {"phone", phone},
                                           {"postalcode", postalCode},
                                           {"areaId", areaId},
                                           {"address2", street},
                                           {"isDefault", isDefault_ ? "1" : "0"},
                                           {"memberId", app.userId}});
    runRequest("saveOrUpdateContact", request, successText(), failureText());
}

// Shared by saving and deleting. Text and request are copied into the work step, which uses no
// member of the form; the flag and the busy indicator are reset in the final step, on success and
// on failure alike. After a failure the form stays open with its entries.
void AddressFormView::runRequest(const std::string& method, const ns::Value& request,
                                 const std::string& successText, const std::string& failureText) {
    // deleteContact arrives here from the alert without checking the flag itself, so the callers'
    // own checks are not enough.
    if (requestRunning_) return;
    requestRunning_ = true;
    busy_->startAnimating();
    ScreenWork::run(
        self(),
        [method, request, successText, failureText] {
            const auto outcome =
                ServiceReply::outcome(AddressService::call(method, request), successText, failureText);
            // Said also when the form has gone meanwhile.
            toastTop(outcome.message);
            return outcome.succeeded;
        },
        [](AddressFormView& me, bool succeeded) {
            // Cleared before changeSucced, which closes the screen.
            me.requestRunning_ = false;
            me.busy_->stopAnimating();
            if (succeeded) me.changeSucced();
        });
}
