/*
 * Forms the names under which the client saves its state and decides whether a session counts as a
 * sign-in.
 */
#include "Classes/Preview/PreviewKeys.h"

#include "Classes/ShareFunction/DeviceHardware.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Classes/ShareFunction/PushFlag.h"
#include "Platform/Foundation/Sandbox.h"

namespace PreviewKeys {

std::string pushStatusKey(const std::string& userId) {
    return PushFlag::key(userId);
}

std::string updateTimeKey(const std::string& appId) {
    return "update_time__" + appId;
}

std::string previewDetailKey(const std::string& appId) {
    return "preview_" + appId;
}

std::filesystem::path appDirectory(const std::string& appId) {
    return ns::Sandbox::documents() / appId;
}

bool isSignedIn(const ns::Value& session) {
    const ns::Value& userId = session["userId"];
    // The id may arrive as text or as a number and is compared as text below; a missing userId or
    // one of another type is no sign-in.
    if (!userId.isString() && !userId.isNumber()) return false;
    const std::string text = userId.description();
    return text != "0" && PlainName::isPlain(text);
}

std::string fileListName() {
    return DeviceHardware::macaddress().value_or("999999999999999") + ".txt";
}

}  // namespace PreviewKeys
