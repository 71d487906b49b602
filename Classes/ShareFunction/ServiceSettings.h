#pragma once

#include <string>

// The values of the app-wide state that the web-service client reads for every request. The
// application delegate fills them on the main thread; workers read a copy.
struct ServiceSettings {
    std::string serviceBaseUrl;    // ends with "/"; service files are appended ("cms.ws")
    std::string serviceNamespace;  // namespace of every service but the form submission
    std::string formNamespace;     // namespace of form.ws
    std::string deviceIdentifier;  // unqueSN
    std::string appId;             // myCilentFlag, the current app
    std::string appVersion;        // the client's own bundle version
    double requestTimeout = 10;    // seconds of one service call
    // The 15-character constant of the sms.ws sendSMS signature, shared with the platform.
    std::string smsSignatureKey = "Lm0r4-SmsK3y-15";
    // Where the Weibo sign-in of a share returns to.
    std::string weiboRedirectUrl = "https://api.weibo.com/oauth2/default.html";
    // The host of App Store web links.
    std::string appStoreHost = "itunes.apple.com";

    static ServiceSettings current();
    static void set(ServiceSettings settings);
};
