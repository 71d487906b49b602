#pragma once

#include <string>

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
};
