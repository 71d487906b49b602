#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A web page to share on Weibo.
struct WBWebpageObject {
    std::string objectID;
    std::string title;
    std::string description;
    std::string thumbnailData;  // picture bytes
    std::string webpageUrl;
};

// The message of a share: its text and the web page.
struct WBMessageObject {
    std::string text;
    WBWebpageObject mediaObject;
};

// The sign-in that a share asks for when the Weibo application has none for the client yet.
class WBAuthorizeRequest : public WBBaseRequest {
public:
    std::string redirectURI;
    std::string scope;
};

// A share: the message, the sign-in to ask for, and the access token of the last sign-in (may be
// empty).
class WBSendMessageToWeiboRequest : public WBBaseRequest {
public:
    WBMessageObject message;
    WBAuthorizeRequest authRequest;
    std::string accessToken;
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

    // Hands a share to the Weibo application (recorded); its answer comes back later through the
    // incoming URL.
    static bool sendRequest(const WBSendMessageToWeiboRequest& request);
    static std::vector<WBSendMessageToWeiboRequest> sentRequests();
    static void clearSentRequests();

    // The bundle identifiers of the Weibo application, the only source of its answers.
    static bool isWeiboApplication(std::string_view sourceApplication);
};
