#pragma once

#include <string>

#include "Platform/SDK/SdkRecord.h"

// Stand-in of the WeChat SDK: registrations are recorded.
class WXApi {
public:
    static bool registerApp(const std::string& appId);
    // The app ids registered so far, in order.
    static sdk::SdkRecord& registrations();
};
