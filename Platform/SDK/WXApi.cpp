#include "Platform/SDK/WXApi.h"

bool WXApi::registerApp(const std::string& appId) {
    registrations().add(appId);
    return true;
}

sdk::SdkRecord& WXApi::registrations() {
    static sdk::SdkRecord record;
    return record;
}
