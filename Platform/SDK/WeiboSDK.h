#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/SDK/SdkRecord.h"

// What the Weibo application answers: the base of every response.
class WBBaseResponse {
public:
    virtual ~WBBaseResponse() = default;
    int statusCode = 0;  // 0 success, -1 cancelled, -2 sending failed, -3 denied
    ns::Value userInfo;
    ns::Value requestUserInfo;  // the user information of the request it answers
};

// The result of a sign-in.
class WBAuthorizeResponse : public WBBaseResponse {
public:
    std::string userID;
    std::string accessToken;
};

// The result of a share; a share that had to sign in first also carries the sign-in.
class WBSendMessageToWeiboResponse : public WBBaseResponse {
public:
    std::shared_ptr<WBAuthorizeResponse> authResponse;
};

// The result of a payment.
class WBPaymentResponse : public WBBaseResponse {
public:
    std::string payStatusCode;
    std::string payStatusMessage;
};

class WBBaseRequest {
public:
    virtual ~WBBaseRequest() = default;
    ns::Value userInfo;
};

class WeiboSDKDelegate {
public:
    virtual ~WeiboSDKDelegate() = default;
    virtual void didReceiveWeiboRequest(const WBBaseRequest& request) {}
    virtual void didReceiveWeiboResponse(const WBBaseResponse& response) {}
};

// Stand-in of the Weibo SDK: registrations are recorded, and the Weibo application returns
// through an URL "wb<app key>://response?type=T&statusCode=N..." of a registered key, T one of
//   "sendmessage" (optional accessToken, userID: the sign-in part), "authorize" (accessToken,
//   userID), "pay" (payStatusCode, payStatusMessage);
// every type may carry user information as "userInfo.NAME=TEXT" and that of its request as
// "requestUserInfo.NAME=TEXT" (dictionaries of texts). "wb<app key>://request" is a request.
class WeiboSDK {
public:
    static bool registerApp(const std::string& appKey);
    // The app keys registered so far, in order.
    static sdk::SdkRecord& registrations();

    // Hands the delegate what the URL carries; false when the URL is not one of Weibo's answers
    // to a registered app key (nothing is called then).
    static bool handleOpenURL(const std::string& url, WeiboSDKDelegate* delegate);
    // Every URL handed to handleOpenURL, in order.
    static sdk::SdkRecord& receivedURLs();
};
