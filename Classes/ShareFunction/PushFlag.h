#pragma once

#include <string>

// The push choice of the platform user who runs the client, kept in the saved settings under
// "preViewPushStatusUserDefaults" followed by his id. One meaning everywhere: YES = push messages
// on, sent to push.ws as status "1". A user who never chose has push on.
namespace PushFlag {

std::string key(const std::string& platformUserId);
// The id of the signed-in platform user ("" when none).
std::string platformUserId();
bool isOn(const std::string& platformUserId);
// Saves the choice and writes the saved settings at once.
void set(const std::string& platformUserId, bool on);

}  // namespace PushFlag
