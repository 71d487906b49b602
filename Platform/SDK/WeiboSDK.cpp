/*
 * Records registrations, share requests and incoming URLs, and turns a URL into a request or
 * response object for the delegate. handleOpenURL checks the scheme against the registered keys,
 * so registerApp has to come first; then the host separates requests from responses, and the type
 * item picks the response class. The lambda fill sets the fields that the response types share,
 * and dictionary gathers the dotted query items into one value.
 */
#include "Platform/SDK/WeiboSDK.h"

#include <map>

#include "Platform/Foundation/Url.h"
#include "Platform/SDK/SdkUrl.h"

namespace {

bool isRegistered(const std::string& scheme) {
    for (const auto& key : WeiboSDK::registrations().entries()) {
        // Key "42" accepts the scheme "wb42" in any letter case. An empty key is skipped, or a
        // plain "wb" would pass as registered.
        if (!key.empty() && sdk::sameScheme("wb" + key, scheme)) return true;
    }
    return false;
}

// The items "PREFIX.NAME=TEXT" as a dictionary; the missing value when there are none.
ns::Value dictionary(const std::map<std::string, std::string>& items, const std::string& prefix) {
    ns::Value result;
    for (const auto& [name, text] : items) {
        // With prefix "userInfo", the item "userInfo.name" is stored under "name". The size test
        // demands at least one character after the dot, so "userInfo." is skipped, and it also
        // keeps the index of the dot in range.
        if (name.size() > prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 &&
            name[prefix.size()] == '.')
            result.set(name.substr(prefix.size() + 1), text);
    }
    return result;
}

}  // namespace

namespace {

sdk::SentRequests<WBSendMessageToWeiboRequest>& sent() {
    // Created on the first call, so it is ready even when used during the start-up of other static
    // objects.
    static sdk::SentRequests<WBSendMessageToWeiboRequest> requests;
    return requests;
}

}  // namespace

bool WeiboSDK::sendRequest(const WBSendMessageToWeiboRequest& request) {
    sent().add(request);
    return true;
}

std::vector<WBSendMessageToWeiboRequest> WeiboSDK::sentRequests() {
    return sent().all();
}

void WeiboSDK::clearSentRequests() {
    sent().clear();
}

bool WeiboSDK::isWeiboApplication(std::string_view sourceApplication) {
    return sourceApplication == "com.sina.weibo" || sourceApplication == "com.sina.weibohd";
}

bool WeiboSDK::registerApp(const std::string& appKey) {
    registrations().add(appKey);
    return true;
}

sdk::SdkRecord& WeiboSDK::registrations() {
    static sdk::SdkRecord record;
    return record;
}

sdk::SdkRecord& WeiboSDK::receivedURLs() {
    static sdk::SdkRecord record;
    return record;
}

bool WeiboSDK::handleOpenURL(const std::string& url, WeiboSDKDelegate* delegate) {
    // Recorded before the scheme is checked, so URLs that are turned down appear as well.
    receivedURLs().add(url);
    const ns::Url parts = ns::Url::parse(url);
    if (!isRegistered(parts.scheme)) return false;
    auto items = sdk::queryItems(parts.query);
    if (parts.host == "request") {
        WBBaseRequest request;
        request.userInfo = dictionary(items, "userInfo");
        // The delegate may be null; the URL is then still reported as handled. The request is a
        // local object, so the reference is valid only during the call.
        if (delegate) delegate->didReceiveWeiboRequest(request);
        return true;
    }
    // A response without a statusCode is refused before any object is built; requests have
    // returned above and need none.
    if (parts.host != "response" || !items.count("statusCode")) return false;
    auto fill = [&items](WBBaseResponse& response) {
        response.statusCode = ns::textIntValue(items["statusCode"]);
        response.userInfo = dictionary(items, "userInfo");
        // "requestUserInfo.x" does not begin with "userInfo", so the two dictionaries never share
        // an item.
        response.requestUserInfo = dictionary(items, "requestUserInfo");
    };
    // A missing type reads as the empty string, matches no branch below and ends in false.
    const std::string type = items["type"];
    if (type == "sendmessage") {
        WBSendMessageToWeiboResponse response;
        fill(response);
        // Either item is enough to attach the sign-in part; the one that is absent becomes an
        // empty string. With neither, no WBAuthorizeResponse is created here.
        if (items.count("accessToken") || items.count("userID")) {
            response.authResponse = std::make_shared<WBAuthorizeResponse>();
            response.authResponse->accessToken = items["accessToken"];
            response.authResponse->userID = items["userID"];
        }
        if (delegate) delegate->didReceiveWeiboResponse(response);
        return true;
    }
    if (type == "authorize") {
        WBAuthorizeResponse response;
        fill(response);
        // Unlike the status code, an absent token or user id does not reject the answer: it
        // reaches the delegate as an empty string.
        response.accessToken = items["accessToken"];
        response.userID = items["userID"];
        if (delegate) delegate->didReceiveWeiboResponse(response);
        return true;
    }
    if (type == "pay") {
        WBPaymentResponse response;
        fill(response);
        response.payStatusCode = items["payStatusCode"];
        response.payStatusMessage = items["payStatusMessage"];
        if (delegate) delegate->didReceiveWeiboResponse(response);
        return true;
    }
    return false;
}
