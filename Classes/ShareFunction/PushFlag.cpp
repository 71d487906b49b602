/*
 * Keeps one boolean per platform user in the saved settings, and finds the current user's id in
 * the saved login session; callers pass that id back in to read or store the choice.
 */
#include "Classes/ShareFunction/PushFlag.h"

#include "Platform/Foundation/UserDefaults.h"

namespace PushFlag {

std::string key(const std::string& platformUserId) {
    return "preViewPushStatusUserDefaults" + platformUserId;
}

std::string platformUserId() {
    const ns::Value session =
        ns::UserDefaults::standardUserDefaults().objectForKey("preViewLoginUserDefaults");
    const ns::Value& id = session["userId"];
    return id.isMissing() || id.isNull() ? std::string() : id.description();
}

bool isOn(const std::string& platformUserId) {
    const ns::Value saved = ns::UserDefaults::standardUserDefaults().objectForKey(key(platformUserId));
    // A missing entry counts as on, so only a stored false turns push off.
    return saved.isMissing() || saved.boolValue();
}

void set(const std::string& platformUserId, bool on) {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setBool(on, key(platformUserId));
    defaults.synchronize();
}

}  // namespace PushFlag
