/*
 * Records registrations, share requests and incoming URLs, and turns a URL into a request or
 * response object for the delegate. handleOpenURL first checks the scheme against the registered
 * ids, so registerApp has to run before it; the host then selects the type to build. The records
 * are function-local statics shared by the whole process, while each request or response is a
 * local object that lives only for the delegate's call.
 */
#include "Platform/SDK/WXApi.h"

#include "Platform/Foundation/Url.h"
#include "Platform/Foundation/Value.h"
#include "Platform/SDK/SdkUrl.h"

namespace {

bool isRegistered(const std::string& scheme) {
    for (const auto& id : WXApi::registrations().entries()) {
        if (!id.empty() && sdk::sameScheme(id, scheme)) return true;
    }
    return false;
}

// "ID,EXT,STATE"
bool readCard(const std::string& text, WXCardItem& card) {
    // "c1,x,2" gives id "c1", extra text "x" and state 2. The extra text cannot hold a comma:
    // "c1,a,b,2" would give "a" and leave "b,2" for the state. Fewer than two commas or an empty
    // id is refused.
    const size_t first = text.find(',');
    const size_t second = first == std::string::npos ? std::string::npos : text.find(',', first + 1);
    if (second == std::string::npos) return false;
    card.cardId = text.substr(0, first);
    card.extMsg = text.substr(first + 1, second - first - 1);
    card.cardState = static_cast<unsigned>(ns::textLongLongValue(text.substr(second + 1)));
    return !card.cardId.empty();
}

}  // namespace

namespace {

sdk::SentRequests<SendMessageToWXReq>& sent() {
    static sdk::SentRequests<SendMessageToWXReq> requests;
    return requests;
}

}  // namespace

bool WXApi::sendReq(const SendMessageToWXReq& req) {
    sent().add(req);
    return true;
}

std::vector<SendMessageToWXReq> WXApi::sentRequests() {
    return sent().all();
}

void WXApi::clearSentRequests() {
    sent().clear();
}

bool WXApi::isWeChatApplication(std::string_view sourceApplication) {
    return sourceApplication == "com.tencent.xin";
}

bool WXApi::registerApp(const std::string& appId) {
    registrations().add(appId);
    return true;
}

sdk::SdkRecord& WXApi::registrations() {
    static sdk::SdkRecord record;
    return record;
}

sdk::SdkRecord& WXApi::receivedURLs() {
    static sdk::SdkRecord record;
    return record;
}

bool WXApi::handleOpenURL(const std::string& url, WXApiDelegate* delegate) {
    // Added before any check, so refused URLs are in the record too.
    receivedURLs().add(url);
    const ns::Url parts = ns::Url::parse(url);
    if (!isRegistered(parts.scheme)) return false;
    auto items = sdk::queryItems(parts.query);
    if (parts.host == "request") {
        // A request carries no errCode, so this branch has to stand before the errCode test below.
        BaseReq req;
        req.openID = items["openID"];
        // With no delegate the URL still counts as handled and the result is true.
        if (delegate) delegate->onReq(req);
        return true;
    }
    if (!items.count("errCode")) return false;
    // Missing text items read as empty strings; operator[] inserts them, which is why items is
    // captured by reference and not const.
    auto fill = [&items](BaseResp& resp) {
        resp.errCode = ns::textIntValue(items["errCode"]);
        resp.errStr = items["errStr"];
    };
    if (parts.host == "sendmsg") {
        SendMessageToWXResp resp;
        fill(resp);
        if (delegate) delegate->onResp(resp);
        return true;
    }
    if (parts.host == "oauth") {
        SendAuthResp resp;
        fill(resp);
        resp.code = items["code"];
        resp.state = items["state"];
        if (delegate) delegate->onResp(resp);
        return true;
    }
    if (parts.host == "cardpackage") {
        AddCardToWXCardPackageResp resp;
        fill(resp);
        // Cards are read from card1 upwards until a number is missing: with card1, card2 and card4
        // only the first two are taken.
        for (int i = 1; items.count("card" + std::to_string(i)); ++i) {
            WXCardItem card;
            // One malformed card rejects the whole answer; the delegate has not been called yet,
            // so it never sees a partial list.
            if (!readCard(items["card" + std::to_string(i)], card)) return false;
            resp.cardAry.push_back(card);
        }
        if (delegate) delegate->onResp(resp);
        return true;
    }
    return false;
}
