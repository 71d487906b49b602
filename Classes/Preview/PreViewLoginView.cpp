/*
 * Signs a user in and opens the preview list. On loading, the screen fills its fields from the
 * remembered sign-in, asks for the newest client version and goes straight to the list if a stored
 * session names a user. Otherwise loginBtn checks the fields, login asks the service on the
 * worker, and loginSucced stores the session and opens the list. The session and the remembered
 * name are separate records in the user defaults, and the password belongs in the keychain.
 */
#include "Classes/Preview/PreViewLoginView.h"

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Keychain.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

namespace {

// For "  ab " the first character kept is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters
// remain. Text of blanks only has to return early, because substr throws when its start is npos.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    size_t start = text.find_first_not_of(blanks);
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

std::shared_ptr<ui::TextField> makeField(const ui::Rect& frame, const std::string& placeholder) {
    auto field = ui::TextField::create(frame);
    field->setPlaceholder(placeholder);
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setBackgroundColor(ui::Color::clear());
    field->setFont(ui::Font::systemFont(14));
    return field;
}

}  // namespace

std::shared_ptr<PreViewLoginView> PreViewLoginView::self() {
    return std::static_pointer_cast<PreViewLoginView>(shared_from_this());
}

void PreViewLoginView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    // The layout creates the text fields, so it has to run before the remembered values are put
    // into them.
    buildLayout();

    const ns::Value remembered = rememberedSignIn();
    if (remembered["userName"].isString()) {
        textField1_->setText(std::string(remembered["userName"].string()));
        // A name remembered without a password still fills the first field and leaves the second
        // empty.
        textField2_->setText(remembered["passWord"].isString() ? std::string(remembered["passWord"].string())
                                                               : "");
    }

    tencentOAuth_ = std::make_shared<TencentOAuth>(kQQAppId, self());

    ScreenWork::run(
        self(),
        [] {
            return PreviewService::call("software.ws", "version",
                                        ns::Value(ns::Dictionary{{"deviceType", "0"}}));
        },
        [](PreViewLoginView& me, std::optional<ns::Value> reply) { me.versionArrived(reply); });

    const ns::Value session =
        ns::UserDefaults::standardUserDefaults().objectForKey(PreviewKeys::kLoginUserDefaults);
    // The list is pushed without animation, as the user has nothing to do on this screen.
    if (PreviewKeys::isSignedIn(session)) goToRootView(session, false);
}

void PreViewLoginView::buildLayout() {
    const auto& s = sView();
    PreviewLook::addBackdrop(s);

    auto logo = ui::ImageView::create({30, 30, 260, 54});
    logo->setImage(ui::Image::imageNamed("sys_pre_loginlogo.png"));
    s->addSubview(logo);
    auto panel = ui::ImageView::create({5, 90, 310, 225});
    panel->setImage(ui::Image::imageNamed("sys_pre_loginbg.png"));
    s->addSubview(panel);

    textField1_ = makeField({65, 121, 220, 21}, "用户名/邮箱");
    textField1_->setKeyboardType(ui::KeyboardType::EmailAddress);
    textField1_->setReturnKeyType(ui::ReturnKeyType::Next);
    textField1_->setDelegate(self());
    s->addSubview(textField1_);

    textField2_ = makeField({65, 159, 220, 21}, "密码");
    textField2_->setSecureTextEntry(true);
    textField2_->setReturnKeyType(ui::ReturnKeyType::Done);
    textField2_->setDelegate(self());
    s->addSubview(textField2_);

    loginButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    loginButton_->setFrame({100, 200, 120, 34});
    loginButton_->setBackgroundColor(ui::Color::clear());
    loginButton_->setImage(ui::Image::imageNamed("sys_pre_login.png"));
    // The button is a member of the screen and keeps this closure; a strong pointer in it would
    // make a ring that is never released.
    std::weak_ptr<PreViewLoginView> weak = self();
    loginButton_->addTarget(
        [weak](ui::Control& sender) {
            if (auto me = weak.lock()) me->loginBtn(sender);
        },
        ui::ControlEventTouchDown);
    s->addSubview(loginButton_);

    auto note = ui::Label::create({30, 260, 260, 34});
    note->setBackgroundColor(ui::Color::clear());
    note->setTextColor(ui::Color::whiteColor());
    note->setFont(ui::Font::systemFont(14));
    note->setTextAlignment(ui::TextAlignment::Center);
    note->setText("第三方账号用户请使用绑定邮箱登录");
    s->addSubview(note);

    dicView_ = PreviewLook::addIndicator(s);
}

// Both checks return before anything is disabled or started, so an empty field leaves the screen
// ready for another try.
void PreViewLoginView::loginBtn(ui::Control& sender) {
    const std::string name = trimmed(textField1_->text());
    const std::string password = trimmed(textField2_->text());
    if (name.empty()) return PreviewLook::toastTop("账号为空，请重新输入！");
    if (password.empty()) return PreviewLook::toastTop("密码为空，请重新输入！");

    resignFields();
    // The tap recognizer serves only to close the keyboard, which has just been closed.
    removeGestures();
    sView()->bringSubviewToFront(dicView_);
    dicView_->startAnimating();
    // One sign-in at a time.
    loginButton_->setEnabled(false);

    ns::Value request(ns::Dictionary{{"userName", name}, {"passWord", password}});
    // The request is copied into the work, so later typing does not change what is sent or
    // remembered.
    ScreenWork::run(
        self(), [request] { return login(request); },
        [](PreViewLoginView& me, std::optional<ns::Value> accepted) {
            // loginFailed runs after a success too: it enables the button again, so the screen can
            // be used when the user comes back to it.
            if (accepted) me.loginSucced(*accepted);
            me.loginFailed();
        });
}

// Runs on the worker and shows the outcome itself. The reply is returned only when the service
// accepts and the reply names a user; no connection, a refusal and an accepted reply without a
// user all give nullopt.
std::optional<ns::Value> PreViewLoginView::login(const ns::Value& request) {
    auto reply = PreviewService::call("info.ws", "login", request);
    if (!reply) {
        PreviewLook::toastCentre("网络连接失败！");
    } else if (PreviewService::succeeded(*reply) && PreviewKeys::isSignedIn(*reply)) {
        PreviewLook::toastCentre(PreviewService::message(*reply, "登录成功！"));
        // Remembered only after acceptance, so a mistyped password does not replace one that
        // works.
        rememberSignIn(std::string(request["userName"].string()), std::string(request["passWord"].string()));
        return reply;
    } else if (PreviewService::succeeded(*reply)) {
        // An accepted sign-in without a user is no sign-in.
        PreviewLook::toastCentre("登录失败！");
    } else {
        PreviewLook::toastCentre(PreviewService::message(*reply, "登录失败！"));
    }
    return std::nullopt;
}

void PreViewLoginView::loginSucced(const ns::Value& reply) {
    dicView_->stopAnimating();
    if (!PreviewKeys::isSignedIn(reply)) return;
    // Only what the client reads of the reply is kept.
    ns::Value session(ns::Dictionary{});
    // Numbers are stored as their text, so a numeric userId is kept as a string; a field of
    // another type is left out of the session.
    for (const char* key : {"userId", "userName", "userPicUrl"})
        if (reply[key].isString() || reply[key].isNumber()) session.set(key, reply[key].description());
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(session, PreviewKeys::kLoginUserDefaults);
    defaults.synchronize();
    goToRootView(session, true);
}

void PreViewLoginView::loginFailed() {
    dicView_->stopAnimating();
    loginButton_->setEnabled(true);
}

// Serves both a fresh sign-in and a stored session. The user's values are set before the push, so
// the list has them when its view loads.
void PreViewLoginView::goToRootView(const ns::Value& session, bool animated) {
    auto list = std::make_shared<PreviewMainView>();
    list->setLoginView(self());
    list->setUserId(session["userId"].description());
    list->setUserName(session["userName"].description());
    list->setUserPicUrl(session["userPicUrl"].description());
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    if (state.navigationController) state.navigationController->pushViewController(list, animated);
    app.previewListView = list;
}

// A failed request or a refusal passes silently, since signing in does not depend on it. A verCode
// equal to kClientVersion counts as up to date; only a higher one brings up the alert.
void PreViewLoginView::versionArrived(const std::optional<ns::Value>& reply) {
    if (!reply || !PreviewService::succeeded(*reply)) return;
    if ((*reply)["verCode"].intValue() <= kClientVersion) return;
    setVersionDict(*reply);
    auto alert = CustomAlertView::create("提示", (*reply)["verTxt"].description(), self(), "取消", {"确定"});
    alert->setUrl((*reply)["verUrl"].description());
    showAlertView(alert);
}

void PreViewLoginView::showAlertView(const std::shared_ptr<ui::AlertView>& alert) {
    alert->show();
}

// Index 0 is the cancel button and 1 the confirm button. The pointer cast gives null for a plain
// alert, which carries no address to open.
void PreViewLoginView::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    auto* custom = dynamic_cast<CustomAlertView*>(&alert);
    if (index == 1 && custom) ui::Application::shared().openURL(custom->url());
}

void PreViewLoginView::textFieldDidBeginEditing(ui::TextField& field) {
    // Moving from one field to the other begins editing again; clearing first leaves one
    // recognizer instead of one more per move.
    removeGestures();
    std::weak_ptr<PreViewLoginView> weak = self();
    sView()->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& r) {
            if (auto me = weak.lock()) me->tapGesture(r);
        }));
}

// Return in the name field moves on to the password; in the password field it only closes the
// keyboard and does not sign in.
bool PreViewLoginView::textFieldShouldReturn(ui::TextField& field) {
    if (&field == textField1_.get())
        textField2_->becomeFirstResponder();
    else
        resignFields();
    return true;
}

void PreViewLoginView::tapGesture(ui::GestureRecognizer&) {
    resignFields();
    removeGestures();
}

// The loop walks a copy of the list, because each removal changes the original. It takes off every
// recognizer of sView, so one added there for another purpose would go as well.
void PreViewLoginView::removeGestures() {
    auto recognizers = sView()->gestureRecognizers();
    for (const auto& r : recognizers) sView()->removeGestureRecognizer(r.get());
}

void PreViewLoginView::resignFields() {
    textField1_->resignFirstResponder();
    textField2_->resignFirstResponder();
}

// The password is filed in the keychain under the user name, and the defaults keep only that name,
// which is the key needed to find it again.
void PreViewLoginView::rememberSignIn(const std::string& userName, const std::string& password) {
    ui::Keychain::setPassword(password, PreviewKeys::kPasswordService, userName);
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(ns::Value(ns::Dictionary{{"userName", userName}}), PreviewKeys::kUserInfoUserDefaults);
    defaults.synchronize();
}

ns::Value PreViewLoginView::rememberedSignIn() {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    ns::Value record = defaults.objectForKey(PreviewKeys::kUserInfoUserDefaults);
    if (!record["userName"].isString()) return {};
    const std::string name(record["userName"].string());
    // A record written by an earlier client still holds the password: move it to the store.
    if (record["passWord"].isString()) {
        // The old record is replaced only once the keychain has taken the password; after a
        // failure it stays, and the next call tries again.
        if (ui::Keychain::setPassword(std::string(record["passWord"].string()), PreviewKeys::kPasswordService,
                                      name))
            defaults.setObject(ns::Value(ns::Dictionary{{"userName", name}}),
                               PreviewKeys::kUserInfoUserDefaults);
    }
    ns::Value result(ns::Dictionary{{"userName", name}});
    // The keychain's password comes first. The local copy of the record still holds an old
    // password, so the field can be filled even if the move failed.
    if (auto password = ui::Keychain::passwordForService(PreviewKeys::kPasswordService, name))
        result.set("passWord", *password);
    else if (record["passWord"].isString())
        result.set("passWord", record["passWord"]);
    return result;
}
