/*
 * Collects the remaining registration data, sends the whole set and leaves the registration
 * screens on success. viewDidLoad builds the form and starts a first load of the code picture; a
 * tap on that picture loads another. registerBtn completes memberInfo_, which arrived from the
 * first screen, and runs the service call through ScreenWork. Its reply comes back to
 * registerCommit, which decides between staying, going back and registerSucced. sending_ spans the
 * time from the request to registerCommit and blocks a second one.
 */
#include "Classes/Member/MemberRegisterView2.h"

#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberRegisterView.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

namespace {
// Counted in UTF-16 units, not in bytes or visible characters.
constexpr int kMaxNickName = 10;
}

std::shared_ptr<MemberRegisterView2> MemberRegisterView2::self() {
    return std::static_pointer_cast<MemberRegisterView2>(shared_from_this());
}

void MemberRegisterView2::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    sView()->setBackgroundColor(PublicMethod::getColor("f0efed", 1));
    initTopView();
    initMainView();
    dicView_ = addBusyIndicator(sView());
    startLoadingCode();
}

void MemberRegisterView2::initTopView() {
    TopBar top = addTopBar(sView());
    addTitle(top, "注册", true, true);
    addBarButton(top, kBackButton, "buy_btn_back.png", call(self(), &MemberRegisterView2::backBtn));
    addBarButton(top, kRightButton, "buy_btn_register.png", call(self(), &MemberRegisterView2::registerBtn));
}

void MemberRegisterView2::initMainView() {
    const auto& s = sView();
    const double width = s->bounds().width();
    auto panel = makePanel({10, 59, width - 20, 88});
    panel->addSubview(makeLine({0, 43, width - 20, 2}, PublicMethod::getColor("f0efed", 1)));
    panel->addSubview(makePicture({12, 12, 17, 20}, "buy_nameitem.png"));
    panel->addSubview(makePicture({12, 56, 17, 20}, "icon_userCenter_code.png"));
    // The panel has two rows of 44 with centres at 22 and 66; subtracting half of a control's
    // height centres it, as in 22 - 16.5 = 5.5 for a field of 33.
    nickNameText_ = makeField({35, 22 - 16.5, 250, 33}, "输入昵称(最多10个字,注册后不可修改)",
                              ui::KeyboardType::NumbersAndPunctuation, ui::ReturnKeyType::Default, false);
    codeText_ = makeField({35, 66 - 16.5, 250, 33}, "验证码", ui::KeyboardType::Default,
                          ui::ReturnKeyType::Next, false);
    panel->addSubview(nickNameText_);
    panel->addSubview(codeText_);
    // The code picture doubles as the reload button. On a 320-point screen it covers 210 to 290 of
    // the 300-point panel, overlapping the code field that runs from 35 to 285, so it is added
    // after the field to lie on top and receive the taps.
    codeBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    codeBtn_->setFrame({width - 20 - 90, 66 - 15, 80, 30});
    codeBtn_->setBackgroundColor(PublicMethod::getColor("ececec", 1));
    onTap(codeBtn_, call(self(), &MemberRegisterView2::codeBtn));
    panel->addSubview(codeBtn_);
    s->addSubview(panel);

    // The member's sex, sent with the registration.
    auto sexLabel = ui::Label::create({20, 157, 60, 30});
    sexLabel->setBackgroundColor(ui::Color::clear());
    sexLabel->setFont(ui::Font::systemFont(14));
    sexLabel->setTextColor(PublicMethod::getColor("666666", 1));
    sexLabel->setText("性别");
    s->addSubview(sexLabel);
    // Builds one of the two sex buttons, which differ in position, title and handler. The selected
    // state carries the visible choice through its own title colour and background.
    auto choice = [&](double x, const char* title, void (MemberRegisterView2::*fn)()) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame({x, 157, 70, 30});
        button->setTitle(title);
        button->setTitleColor(PublicMethod::getColor("666666", 1));
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateSelected);
        button->setBackgroundImage(PublicMethod::imageWithColor(ui::Color::whiteColor()));
        button->setBackgroundImage(PublicMethod::imageWithColor(PublicMethod::getColor("0DA6E7", 1)),
                                   ui::ControlStateSelected);
        button->layer().cornerRadius = 5;
        button->setClipsToBounds(true);
        onTap(button, call(self(), fn));
        s->addSubview(button);
        return button;
    };
    boyBtn_ = choice(80, "男", &MemberRegisterView2::boyBtn);
    girlBtn_ = choice(160, "女", &MemberRegisterView2::girlBtn);
    // One button is selected from the start, and boyBtn and girlBtn set both flags together, so
    // exactly one stays selected and registerBtn needs to read just boyBtn_.
    boyBtn_->setSelected(true);
}

void MemberRegisterView2::startLoadingCode() {
    // The app id is copied before the work starts, so the worker part touches neither AppState nor
    // the screen; the picture is set in the second callback, which receives the screen.
    const std::string appId = AppState::shared().myCilentFlag;
    ScreenWork::run(
        self(), [appId] { return loadVerifyCode(appId); },
        [](MemberRegisterView2& me, const std::string& url) { me.refreshVerifyCode(url); });
}

std::string MemberRegisterView2::loadVerifyCode(const std::string& appId) {
    auto reply = ServiceReply::call("member.ws", "getCode", ns::Value(ns::Dictionary{{"appId", appId}}));
    // No reply, a refusal and a reply without a text address all end as the same empty string.
    if (!reply || !ServiceReply::succeeded(*reply) || !(*reply)["codePngUrl"].isString()) return {};
    return std::string((*reply)["codePngUrl"].string());
}

void MemberRegisterView2::refreshVerifyCode(const std::string& url) {
    // An empty address leaves the picture already on the button in place.
    if (!url.empty()) setPictureFromURL(codeBtn_, url);
}

void MemberRegisterView2::codeBtn() {
    startLoadingCode();
}

void MemberRegisterView2::boyBtn() {
    boyBtn_->setSelected(true);
    girlBtn_->setSelected(false);
}

void MemberRegisterView2::girlBtn() {
    girlBtn_->setSelected(true);
    boyBtn_->setSelected(false);
}

// One registration on its way at a time.
void MemberRegisterView2::registerBtn() {
    // The flag is set further down, once the checks have passed, so an early return there does not
    // lock the button.
    if (sending_) return;
    const std::string nickName = nickNameText_->text(), code = codeText_->text();
    if (nickName.empty()) return PublicMethod::popToastView(1, "请输入昵称", 1500);
    // Ten Chinese characters of the common range count as 10 and pass; an emoji outside that range
    // counts as 2, so nine such characters plus one emoji make 11 and are refused.
    if (ns::utf16Length(nickName) > kMaxNickName)
        return PublicMethod::popToastView(1, "昵称超长,请重输", 1500);
    if (code.empty()) return PublicMethod::popToastView(1, "请输入验证码", 1500);
    if (!PublicMethod::isNetworkEnabled()) return;
    memberInfo_.nickName = nickName;
    memberInfo_.sex = boyBtn_->isSelected() ? "1" : "0";
    // This call takes the app id as a number, while getCode above sends it as text. The request is
    // captured by value, so the worker does not read memberInfo_.
    ns::Value request(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                     {"phone", memberInfo_.phone},
                                     {"password", memberInfo_.password},
                                     {"email", memberInfo_.email},
                                     {"nickName", memberInfo_.nickName},
                                     {"sex", memberInfo_.sex},
                                     {"code", code}});
    sending_ = true;
    startBusy(dicView_);
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("member.ws", "registerNew", request); },
        [](MemberRegisterView2& me, const std::optional<ns::Value>& reply) { me.registerCommit(reply); });
}

void MemberRegisterView2::registerCommit(const std::optional<ns::Value>& reply) {
    // Cleared before the reply is looked at, so that a failure of any kind lets the person try
    // again.
    sending_ = false;
    if (!reply) {
        PublicMethod::popToastView(1, ServiceReply::kNetworkFailure, 1500);
    } else {
        // 1 closes the registration, 2 returns to the first screen, and 0 and 3 keep this one open
        // with the entries intact for another attempt.
        switch ((*reply)["retFlag"].intValue()) {
            case 1:
                PublicMethod::popToastView(0, ServiceReply::message(*reply, "注册成功"), 1000);
                registerSucced(*reply);
                break;
            case 2:
                PublicMethod::popToastView(1, ServiceReply::message(*reply, "注册失败"), 1500);
                backBtn();
                break;
            case 0:
            case 3:
                PublicMethod::popToastView(1, ServiceReply::message(*reply, "注册失败"), 1500);
                break;
            default:
                break;
        }
    }
    dicView_->stopAnimating();
}

void MemberRegisterView2::registerSucced(const ns::Value& reply) {
    dicView_->stopAnimating();
    // Saved before any navigation, so the member data is in place when viewDidDisappear posts
    // MemberInfoUpdate, and also when there is no navigation controller to close the screen.
    PublicMethod::saveUserLoginInfo(reply);
    auto navigation = navigationController();
    auto root = rootVC();
    if (!navigation) return;
    // Coming from the sign-in screen, the whole stack is unwound, and the notification tells
    // observers that the sign-in is over too. An expired rootVC fails this cast and falls through
    // to the search below.
    if (std::dynamic_pointer_cast<MemberLoginView>(root)) {
        navigation->popToRootViewController(true);
        ns::NotificationCenter::defaultCenter().post("LoginViewDismiss", this);
        return;
    }
    // An empty result means that nothing was popped, so the search below has to find the way back.
    if (root && !navigation->popToViewController(root, true).empty()) return;
    // The page of the member centre may stand inside a container: back to the screen under the
    // first registration screen.
    const auto& stack = navigation->viewControllers();
    // Starts at 1 because the target is the screen beneath the match. With the stack home, page,
    // first registration, this screen, the match is at 2 and the pop goes to 1, the page. The
    // return follows at once because the pop changes the stack being walked.
    for (size_t i = 1; i < stack.size(); ++i) {
        if (std::dynamic_pointer_cast<MemberRegisterView>(stack[i])) {
            navigation->popToViewController(stack[i - 1], true);
            return;
        }
    }
}

void MemberRegisterView2::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Posted whenever the screen disappears, so going back without registering sends it as well;
// observers cannot take it as proof of a sign-in.
void MemberRegisterView2::viewDidDisappear(bool animated) {
    IOS7ViewController::viewDidDisappear(animated);
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", this);
}
