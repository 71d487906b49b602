#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/SDK/SdkRecord.h"

// What the WeChat application answers: the base of every response.
class BaseResp {
public:
    virtual ~BaseResp() = default;
    int errCode =
        0;  // 0 success, -1 common error, -2 cancelled, -3 sending failed, -4 denied, -5 unsupported
    std::string errStr;
};

// The result of a share to friends or moments.
class SendMessageToWXResp : public BaseResp {};

// The result of a sign-in.
class SendAuthResp : public BaseResp {
public:
    std::string code;
    std::string state;
};

struct WXCardItem {
    std::string cardId;
    std::string extMsg;
    unsigned cardState = 0;
};

// The result of adding cards to the card package.
class AddCardToWXCardPackageResp : public BaseResp {
public:
    std::vector<WXCardItem> cardAry;
};

// A request that the WeChat application sends to the client.
class BaseReq {
public:
    virtual ~BaseReq() = default;
    std::string openID;
};

// A web page to share: its address.
struct WXWebpageObject {
    std::string webpageUrl;
};

// What a share shows in WeChat: title, description, a thumbnail (picture bytes, may be empty) and
// the shared web page.
struct WXMediaMessage {
    std::string title;
    std::string description;
    std::string thumbData;
    std::string mediaTagName;
    WXWebpageObject mediaObject;
};

enum WXScene { WXSceneSession = 0, WXSceneTimeline = 1 };

// A share request: a text (bText) or a media message, to a chat or to moments.
class SendMessageToWXReq : public BaseReq {
public:
    bool bText = false;
    std::string text;
    WXMediaMessage message;
    int scene = WXSceneSession;
};

class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onReq(const BaseReq& req) {}
    virtual void onResp(const BaseResp& resp) {}
};

// Stand-in of the WeChat SDK: registrations are recorded, and the WeChat application returns
// through an URL whose scheme is a registered app id:
//   "<app id>://sendmsg?errCode=N[&errStr=T]"          a share result (SendMessageToWXResp)
//   "<app id>://oauth?errCode=N&code=C&state=S"        a sign-in result (SendAuthResp)
//   "<app id>://cardpackage?errCode=N&card1=ID,EXT,STATE&card2=..." added cards (AddCardToWXCardPackageResp)
//   "<app id>://request?openID=O"                       a request (BaseReq)
class WXApi {
public:
    static bool registerApp(const std::string& appId);
    // The app ids registered so far, in order.
    static sdk::SdkRecord& registrations();

    // Hands the delegate what the URL carries; false when the URL is not one of WeChat's answers
    // to a registered app (nothing is called then).
    static bool handleOpenURL(const std::string& url, WXApiDelegate* delegate);
    // Every URL handed to handleOpenURL, in order.
    static sdk::SdkRecord& receivedURLs();

    // Hands a share request to the WeChat application (recorded); its answer comes back later
    // through the incoming URL.
    static bool sendReq(const SendMessageToWXReq& req);
    static std::vector<SendMessageToWXReq> sentRequests();
    static void clearSentRequests();

    // The bundle identifiers of the WeChat application, the only source of its answers.
    static bool isWeChatApplication(std::string_view sourceApplication);
};
