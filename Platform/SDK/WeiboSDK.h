#pragma once

#include <string>

#include "Platform/SDK/SdkRecord.h"

// Stand-in of the Weibo SDK: registrations are recorded.
class WeiboSDK {
public:
    static bool registerApp(const std::string& appKey);
    // The app keys registered so far, in order.
    static sdk::SdkRecord& registrations();
};
