#include "Platform/SDK/WeiboSDK.h"

bool WeiboSDK::registerApp(const std::string& appKey) {
    registrations().add(appKey);
    return true;
}

sdk::SdkRecord& WeiboSDK::registrations() {
    static sdk::SdkRecord record;
    return record;
}
