#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/SDK/SdkRecord.h"

// What the QQ application answers to a share.
class QQBaseResp {
public:
    virtual ~QQBaseResp() = default;
    std::string result;  // "0" success, "-4" cancelled, other codes failures
    std::string errorDescription;
};

class QQApiInterfaceDelegate {
public:
    virtual ~QQApiInterfaceDelegate() = default;
    virtual void onResp(const QQBaseResp& resp) {}
};

// A web page to share to QQ or Qzone; cflag 1 sends it to Qzone.
struct QQApiNewsObject {
    std::string url;
    std::string title;
    std::string description;
    std::string previewImageURL;
    unsigned long long cflag = 0;
};

// The QQ SDK's immediate answer to a share.
enum QQApiSendResultCode {
    EQQAPISENDSUCESS = 0,
    EQQAPIQQNOTINSTALLED = 1,
    EQQAPIQQNOTSUPPORTAPI = 2,
    EQQAPIMESSAGETYPEINVALID = 3,
    EQQAPIMESSAGECONTENTNULL = 4,
    EQQAPIMESSAGECONTENTINVALID = 5,
    EQQAPIAPPNOTREGISTED = 6,
    EQQAPISENDFAILD = -1,
};

// Stand-in of the QQ SDK's message interface. The QQ application returns through an URL
// "tencent<app id>://response?result=R[&errorDescription=T]" of an app id for which a sign-in
// object was created (TencentOAuth).
class QQApiInterface {
public:
    // Hands the delegate (which may be absent) the response; false when the URL is not one of
    // QQ's answers to a known app id.
    static bool handleOpenURL(const std::string& url, QQApiInterfaceDelegate* delegate);
    // Every URL handed to handleOpenURL, in order.
    static sdk::SdkRecord& receivedURLs();

    // Shares a page to Qzone and answers at once: not installed (a setting of the device, on by
    // default), the client's app id not registered (no sign-in object made), or sent (recorded).
    static int SendReqToQZone(const QQApiNewsObject& news);
    static std::vector<QQApiNewsObject> sentNews();
    static void clearSentNews();
    static void setQQInstalled(bool installed);

    // The bundle identifiers of the QQ applications, the only source of their answers.
    static bool isQQApplication(std::string_view sourceApplication);
};
