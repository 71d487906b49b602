#pragma once

#include <filesystem>
#include <string>

#include "Platform/Foundation/Value.h"

// The saved-settings keys and files that the preview client keeps, and its test for a signed-in
// session.
namespace PreviewKeys {

// The platform-user session and the remembered sign-in.
inline constexpr const char* kLoginUserDefaults = "preViewLoginUserDefaults";
inline constexpr const char* kUserInfoUserDefaults = "kUserInfoUserDefaults";
// The credential store's item of the remembered password (account: the user name).
inline constexpr const char* kPasswordService = "LumoraPreviewSignIn";
// The template directory.
inline constexpr const char* kTemplateAppId = "99999";
inline constexpr const char* kScanHistoryFile = "CodeScanHistoryFile.plist";

// The push switch of a platform user: "preViewPushStatusUserDefaults" followed by his id.
std::string pushStatusKey(const std::string& userId);
// "update_time_%@_%@" formed with the empty text and the app id.
std::string updateTimeKey(const std::string& appId);
// "preview_%@": the app details of a scanned app.
std::string previewDetailKey(const std::string& appId);

// Documents/<app id>; the id must have passed PlainName::isPlain.
std::filesystem::path appDirectory(const std::string& appId);

// A session whose userId is a text other than "0" that is a plain name (PlainName::isPlain): the
// list's cache file is named after it, so any other id is no sign-in.
bool isSignedIn(const ns::Value& session);

// The name of the app file list: the device's hardware address or fifteen nines, then ".txt".
std::string fileListName();

}  // namespace PreviewKeys
