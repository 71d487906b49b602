#include "Classes/Preview/PreviewKeys.h"

#include <algorithm>

#include "Classes/ShareFunction/DeviceHardware.h"
#include "Platform/Foundation/Sandbox.h"

namespace PreviewKeys {

std::string pushStatusKey(const std::string& userId) {
    return "preViewPushStatusUserDefaults" + userId;
}

std::string updateTimeKey(const std::string& appId) {
    return "update_time__" + appId;
}

std::string previewDetailKey(const std::string& appId) {
    return "preview_" + appId;
}

bool isPlainAppId(const std::string& appId) {
    return !appId.empty() && std::all_of(appId.begin(), appId.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               c == '-';
    });
}

std::filesystem::path appDirectory(const std::string& appId) {
    return ns::Sandbox::documents() / appId;
}

bool isSignedIn(const ns::Value& session) {
    const ns::Value& userId = session["userId"];
    if (!userId.isString() && !userId.isNumber()) return false;
    const std::string text = userId.description();
    return !text.empty() && text != "0";
}

std::string fileListName() {
    return DeviceHardware::macaddress().value_or("999999999999999") + ".txt";
}

}  // namespace PreviewKeys
