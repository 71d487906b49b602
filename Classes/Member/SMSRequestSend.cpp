/*
 * Requests an SMS code in two steps: it asks the service whether the phone number needs a picture
 * code, then sends the SMS request, either at once or after the picture panel has delivered a
 * code. Both ways meet in startSending(), which locks the button, and in sendSmsRequestWS(), which
 * handles the reply. The request button, the picture panel and the countdown in the shared
 * AppState are updated together in refresUI().
 */
#include "Classes/Member/SMSRequestSend.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/DeviceHardware.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceSettings.h"

namespace {

// Characters from..to (counted from 1) of the text, as far as it has them.
std::string window(const std::string& text, size_t from, size_t to) {
    // Besides giving an empty piece for a short text, this keeps the subtraction below from
    // wrapping round.
    if (text.size() < from) return {};
    // For "abcdef" with 5 to 8 the end is cut to 6, the length is 6 - 5 + 1 = 2, and the result is
    // "ef".
    return text.substr(from - 1, std::min(to, text.size()) - from + 1);
}

}  // namespace

std::string SMSRequestSend::verifyCode(const std::string& phone, const std::string& appId,
                                       const std::string& key) {
    // Phone and app id are cut up and interleaved before hashing. With phone 12345678901, app id
    // abcdefgh and key K the input is "1234" "efgh" "5678" "abcd" K "901". Another order gives
    // another digest.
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
    ScreenWork::run(
        shared_from_this(), [request] { return checkPhoneStateWS(request); },
        [](SMSRequestSend& me, std::optional<bool> needImageCode) {
            // An empty result means that checkPhoneStateWS() has already told the user why, so the
            // chain just ends.
            if (!needImageCode) return;
            // Stored before the next step, which reads it from AppState to choose its way.
            AppState::shared().needImageCode = *needImageCode;
            me.callSendSmsRequest();
        });
}

// Three outcomes: no value for a failed check, otherwise true or false for whether a picture code
// is needed.
std::optional<bool> SMSRequestSend::checkPhoneStateWS(const ns::Value& request) {
    auto reply = ServiceReply::call("sms.ws", "checkPhoneState", request);
    if (!reply) {
        MemberLook::toastTop(ServiceReply::kNetworkFailure);
        return std::nullopt;
    }
    if (!ServiceReply::succeeded(*reply)) {
        MemberLook::toastCentre(ServiceReply::message(*reply, "获取验证码失败！"));
        return std::nullopt;
    }
    return (*reply)["needImageCode"].boolValue();
}

void SMSRequestSend::callSendSmsRequest() {
    // The SMS request is not sent yet in this case; it follows from imageCodeViewConfirm().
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
    // Added after create(), which has put the backdrop on the same view, so the panel lies above
    // it. This step also opens the keyboard, so the delegate is set before it.
    sView->addSubview(imageCodeView_);
}

void SMSRequestSend::imageCodeViewConfirm(const std::string& code) {
    if (phone.empty()) return;
    // The panel stays open during the call. Success closes it through refresUI(); a failure leaves
    // it up for another code.
    startSending(
        ns::Value(ns::Dictionary{{"appId", MemberService::appIdNumber(AppState::shared().myCilentFlag)},
                                 {"phone", phone},
                                 {"imageCode", code},
                                 {"verifyCode", getVerifyCodeMD5()}}));
}

void SMSRequestSend::startSending(ns::Value request) {
    // Locked before the call, so that a second press cannot order a second SMS. A failed reply
    // unlocks it again.
    if (smsRequestBtn) smsRequestBtn->setEnabled(false);
    ScreenWork::run(
        shared_from_this(), [request] { return ServiceReply::call("sms.ws", "sendSMS", request); },
        [](SMSRequestSend& me, const std::optional<ns::Value>& reply) { me.sendSmsRequestWS(reply); });
}

void SMSRequestSend::sendSmsRequestWS(const std::optional<ns::Value>& reply) {
    if (!reply || !ServiceReply::succeeded(*reply)) {
        MemberLook::toastTop(reply ? ServiceReply::message(*reply, "验证码发送失败！")
                                   : ServiceReply::kNetworkFailure);
        if (smsRequestBtn) smsRequestBtn->setEnabled(true);
        return;
    }
    // Minutes to the next code; a day at most.
    const int waitTime = ServiceReply::bounded((*reply)["waitTime"], 0, 24 * 60);
    auto& app = AppState::shared();
    // Minutes become seconds: a wait of 2 gives 120, and the upper bound of 1440 gives 86400. Both
    // values must be set before refresUI(), which depends on the countdown.
    app.smsWaitTiem = waitTime * 60;
    app.countdownSecond = app.smsWaitTiem;
    refresUI();
    MemberLook::toastTop(ServiceReply::message(*reply, "成功！"));
}

void SMSRequestSend::refresUI() {
    // Takes the focus from the code field, which slides the panel away with the keyboard.
    if (imageCodeView_) imageCodeView_->cancelBtn();
    if (!smsRequestBtn) return;
    smsRequestBtn->checkCountdown();
    // No countdown started (the platform gave no wait): the button may be used again at once.
    if (AppState::shared().countdownSecond < 1) smsRequestBtn->setEnabled(true);
}
