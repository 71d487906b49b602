#include "Classes/Member/SMSRequestSend.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/DeviceHardware.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

// Characters from..to (counted from 1) of the text, as far as it has them.
std::string window(const std::string& text, size_t from, size_t to) {
    if (text.size() < from) return {};
    return text.substr(from - 1, std::min(to, text.size()) - from + 1);
}

}  // namespace

std::string SMSRequestSend::verifyCode(const std::string& phone, const std::string& appId,
                                       const std::string& key) {
    return DeviceHardware::md5(window(phone, 1, 4) + window(appId, 5, 8) + window(phone, 5, 8) +
                               window(appId, 1, 4) + key + window(phone, 9, 11));
}

std::string SMSRequestSend::getVerifyCodeMD5() const {
    return verifyCode(phone, AppState::shared().myCilentFlag, ServiceSettings::current().smsSignatureKey);
}

void SMSRequestSend::sendSMS() {
    const std::string& appId = AppState::shared().myCilentFlag;
    ns::Value request(ns::Dictionary{
        {"appId", MemberService::appIdNumber(appId)}, {"phone", phone}, {"phoneCheckType", phoneCheckType}});
    auto me = shared_from_this();
    ns::RunLoop::main().detach([me, request] { me->checkPhoneStateWS(request); });
}

void SMSRequestSend::checkPhoneStateWS(const ns::Value& request) {
    auto reply = MemberService::call("sms.ws", "checkPhoneState", request);
    if (!reply) return MemberLook::toastTop(MemberService::kNetworkFailure);
    if (!MemberService::succeeded(*reply)) {
        return MemberLook::toastCentre(MemberService::message(*reply, "获取验证码失败！"));
    }
    const bool needImageCode = (*reply)["needImageCode"].boolValue();
    auto me = shared_from_this();
    ns::RunLoop::main().post([me, needImageCode] {
        AppState::shared().needImageCode = needImageCode;
        me->callSendSmsRequest();
    });
}

void SMSRequestSend::callSendSmsRequest() {
    if (AppState::shared().needImageCode) return popImageCodeView();
    startSending(
        ns::Value(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                 {"phone", phone},
                                 {"verifyCode", getVerifyCodeMD5()}}));
}

void SMSRequestSend::popImageCodeView() {
    const ui::Rect b = sView->bounds();
    imageCodeView_ = PopImageCodeView::create({0, 0, b.width(), b.height()}, sView);
    imageCodeView_->setDelegate(shared_from_this());
    sView->addSubview(imageCodeView_);
}

void SMSRequestSend::imageCodeViewConfirm(const std::string& code) {
    if (phone.empty()) return;
    startSending(
        ns::Value(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                 {"phone", phone},
                                 {"imageCode", code},
                                 {"verifyCode", getVerifyCodeMD5()}}));
}

void SMSRequestSend::startSending(ns::Value request) {
    if (smsRequestBtn) smsRequestBtn->setEnabled(false);
    auto me = shared_from_this();
    ns::RunLoop::main().detach([me, request] { me->sendSmsRequestWS(request); });
}

void SMSRequestSend::sendSmsRequestWS(const ns::Value& request) {
    auto reply = MemberService::call("sms.ws", "sendSMS", request);
    auto me = shared_from_this();
    if (!reply || !MemberService::succeeded(*reply)) {
        MemberLook::toastTop(reply ? MemberService::message(*reply, "验证码发送失败！")
                                   : MemberService::kNetworkFailure);
        ns::RunLoop::main().post([me] {
            if (me->smsRequestBtn) me->smsRequestBtn->setEnabled(true);
        });
        return;
    }
    const int waitTime = (*reply)["waitTime"].intValue();
    const std::string message = MemberService::message(*reply, "成功！");
    ns::RunLoop::main().post([me, waitTime, message] {
        auto& app = AppState::shared();
        app.smsWaitTiem = waitTime > 0 ? waitTime * 60 : 0;
        app.countdownSecond = app.smsWaitTiem;
        me->refresUI();
        MemberLook::toastTop(message);
    });
}

void SMSRequestSend::refresUI() {
    if (imageCodeView_) imageCodeView_->cancelBtn();
    if (!smsRequestBtn) return;
    smsRequestBtn->checkCountdown();
    // No countdown started (the platform gave no wait): the button may be used again at once.
    if (AppState::shared().countdownSecond < 1) smsRequestBtn->setEnabled(true);
}
