#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"

#include "Classes/ShareFunction/iToast.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Url.h"
#include "Platform/SDK/AlipaySDK.h"
#include "Platform/SDK/QQApiInterface.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"
#include "Platform/UIKit/AlertView.h"

namespace {

constexpr const char* kShareSucceeded = "shareSeccedNotification";

// Hands the WeChat and Weibo SDKs' callbacks to the application delegate.
class ShareCallbacks : public WXApiDelegate, public WeiboSDKDelegate {
public:
    explicit ShareCallbacks(LumoraAppDelegate& delegate) : delegate_(delegate) {}
    void onReq(const BaseReq& req) override { delegate_.onReq(req); }
    void onResp(const BaseResp& resp) override { delegate_.onResp(resp); }
    void didReceiveWeiboRequest(const WBBaseRequest& request) override {
        delegate_.didReceiveWeiboRequest(request);
    }
    void didReceiveWeiboResponse(const WBBaseResponse& response) override {
        delegate_.didReceiveWeiboResponse(response);
    }

private:
    LumoraAppDelegate& delegate_;
};

// The URL goes to the SDK of the channel of the last share request, when that channel's application
// sent it; the SDK takes it only with the scheme of the open app's id for it. A result from anyone
// else would show a share that never happened.
bool routeToShareSdk(LumoraAppDelegate& delegate, const std::string& url,
                     const std::string& sourceApplication) {
    ShareCallbacks callbacks(delegate);
    switch (AppState::shared().shareType) {
        case 2:
            return WeiboSDK::isWeiboApplication(sourceApplication) &&
                   WeiboSDK::handleOpenURL(url, &callbacks);
        case 1:
            return QQApiInterface::isQQApplication(sourceApplication) &&
                   QQApiInterface::handleOpenURL(url, delegate.shareContentView.get());
        case 0:
            return WXApi::isWeChatApplication(sourceApplication) && WXApi::handleOpenURL(url, &callbacks);
        default:
            return false;
    }
}

const char* weChatResultText(int errCode) {
    switch (errCode) {
        case 0:
            return "分享成功！";
        case -1:
            return "分享失败-普通错误类型！";
        case -2:
            return "取消分享！";
        case -3:
            return "分享失败！";
        case -4:
            return "授权失败！";
        case -5:
            return "分享失败-微信不支持！";
        default:
            return nullptr;
    }
}

const char* weiboResultText(int statusCode) {
    switch (statusCode) {
        case 0:
            return "分享成功";
        case -1:
            return "取消分享";
        case -2:
            return "分享失败";
        case -3:
            return "授权失败";
        default:
            return nullptr;
    }
}

// The status line of the Weibo result alerts; the user information of the response and of its
// request stays out of sight.
std::string statusLine(const WBBaseResponse& response) {
    return "响应状态: " + std::to_string(response.statusCode);
}

}  // namespace

// The older callback names no source application, so no share result is taken from it.
bool LumoraAppDelegate::handleOpenURL(ui::Application&, const std::string&) {
    return false;
}

bool LumoraAppDelegate::openURL(ui::Application&, const std::string& url,
                                const std::string& sourceApplication, const ns::Value&) {
    bool handled = routeToShareSdk(*this, url, sourceApplication);
    // A payment result counts only when the payment application sent it; its SDK checks that it
    // answers a payment in progress and hands it to that payment's own callback.
    if (ns::Url::parse(url).host == "safepay" && AlipaySDK::isPaymentApplication(sourceApplication)) {
        handled = AlipaySDK::defaultService().processOrderWithPaymentResult(url, [](const ns::Value&) {}) ||
                  handled;
    }
    return handled;
}

void LumoraAppDelegate::onResp(const BaseResp& resp) {
    if (auto* cards = dynamic_cast<const AddCardToWXCardPackageResp*>(&resp)) {
        std::string message;
        for (const auto& card : cards->cardAry) {
            message += "cardid:" + card.cardId + " cardext:" + card.extMsg +
                       " cardstate:" + std::to_string(card.cardState) + "\n";
        }
        ui::AlertView::create("add card resp", message, alertViewDelegate(), "OK")->show();
        return;
    }
    const bool share = dynamic_cast<const SendMessageToWXResp*>(&resp) != nullptr;
    if (!share && !dynamic_cast<const SendAuthResp*>(&resp)) return;
    const char* text = weChatResultText(resp.errCode);
    if (!text) return;
    iToast::showText(text, iToast::Center, 1000);
    if (share && resp.errCode == 0) ns::NotificationCenter::defaultCenter().post(kShareSucceeded);
}

void LumoraAppDelegate::didReceiveWeiboResponse(const WBBaseResponse& response) {
    if (auto* share = dynamic_cast<const WBSendMessageToWeiboResponse*>(&response)) {
        if (const char* text = weiboResultText(share->statusCode)) {
            iToast::showText(text, iToast::Center, 5000);
            if (share->statusCode == 0) ns::NotificationCenter::defaultCenter().post(kShareSucceeded);
        }
        if (share->authResponse) {
            if (!share->authResponse->accessToken.empty())
                AppState::shared().wbtoken = share->authResponse->accessToken;
            if (!share->authResponse->userID.empty())
                AppState::shared().wbCurrentUserID = share->authResponse->userID;
        }
        return;
    }
    if (auto* auth = dynamic_cast<const WBAuthorizeResponse*>(&response)) {
        ui::AlertView::create("认证结果", statusLine(*auth), {}, "确定")->show();
        AppState::shared().wbtoken = auth->accessToken;
        AppState::shared().wbCurrentUserID = auth->userID;
        return;
    }
    if (auto* pay = dynamic_cast<const WBPaymentResponse*>(&response)) {
        std::string message = statusLine(*pay);
        if (!pay->payStatusMessage.empty() && pay->payStatusMessage != "(null)")
            message += "\n" + pay->payStatusMessage;
        ui::AlertView::create("支付结果", message, {}, "确定")->show();
    }
}
