// Reads arbitrary text as a URL and hands it, as an incoming URL, to every share and payment SDK
// with registered schemes. Checks: the port read is a port, decoded query items are UTF-8 with a
// name, percent-encoding is undone by decoding, and an SDK answers a URL of its own scheme only.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Url.h"
#include "Platform/SDK/AlipaySDK.h"
#include "Platform/SDK/QQApiInterface.h"
#include "Platform/SDK/SdkUrl.h"
#include "Platform/SDK/TencentOAuth.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"

namespace {

constexpr const char* kWeChatScheme = "wxa1b2c3";
constexpr const char* kWeiboKey = "2045436852";
constexpr const char* kQQAppId = "100424468";
constexpr const char* kPaymentScheme = "lumora10001";
const std::string kOrder = "partner=\"2088\"&out_trade_no=\"T1\"";

class Answers : public WXApiDelegate, public WeiboSDKDelegate, public QQApiInterfaceDelegate {
public:
    void onReq(const BaseReq&) override { ++calls; }
    void onResp(const BaseResp& resp) override {
        ++calls;
        if (auto* cards = dynamic_cast<const AddCardToWXCardPackageResp*>(&resp))
            for (const auto& card : cards->cardAry)
                if (card.cardId.empty()) std::abort();
    }
    void didReceiveWeiboRequest(const WBBaseRequest&) override { ++calls; }
    void didReceiveWeiboResponse(const WBBaseResponse&) override { ++calls; }
    void onResp(const QQBaseResp&) override { ++calls; }
    int calls = 0;
};

void checkParts(std::string_view text) {
    const ns::Url url = ns::Url::parse(text);
    if (url.port && (*url.port < 0 || *url.port > 65535)) std::abort();
    for (const auto& [name, value] : sdk::queryItems(url.query))
        if (name.empty() || !ns::isValidUtf8(name) || !ns::isValidUtf8(value)) std::abort();
    if (ns::isValidUtf8(text)) {
        const std::string encoded = ns::percentEncode(text);
        if (ns::percentDecode(encoded) != std::string(text)) std::abort();
        // What is encoded reads with the same parts, since "%", spaces and the like are all escaped.
        if (ns::Url::parse(encoded).scheme != url.scheme) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WXApi::registerApp(kWeChatScheme);
    WeiboSDK::registerApp(kWeiboKey);
    TencentOAuth(kQQAppId, {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkParts(text);

    const std::string scheme = ns::Url::parse(text).scheme;
    Answers answers;
    if (WXApi::handleOpenURL(text, &answers) && !sdk::sameScheme(scheme, kWeChatScheme)) std::abort();
    if (WeiboSDK::handleOpenURL(text, &answers) && !sdk::sameScheme(scheme, std::string("wb") + kWeiboKey))
        std::abort();
    if (QQApiInterface::handleOpenURL(text, &answers) &&
        !sdk::sameScheme(scheme, std::string("tencent") + kQQAppId))
        std::abort();

    AlipaySDK& alipay = AlipaySDK::defaultService();
    bool paid = false;
    alipay.payOrder(kOrder, kPaymentScheme, [&paid](const ns::Value& result) {
        paid = true;
        if (!result["result"].isString() || !result["result"].string().starts_with(kOrder)) std::abort();
    });
    const bool handled = alipay.processOrderWithPaymentResult(text, [](const ns::Value&) { std::abort(); });
    if (handled != paid || (handled && !sdk::sameScheme(scheme, kPaymentScheme))) std::abort();

    alipay.reset();
    WXApi::receivedURLs().clear();
    WeiboSDK::receivedURLs().clear();
    QQApiInterface::receivedURLs().clear();
    return 0;
}
