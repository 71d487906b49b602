/*
 * Keeps the saved member record and its copy in AppState in step: end clears both, and restore
 * fills the copy from the record.
 */
#include "Classes/ShareFunction/MemberSession.h"

#include <filesystem>

#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UserDefaults.h"

void MemberSession::end() {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(kDefaultsKey);
    defaults.synchronize();
    auto& app = AppState::shared();
    app.userId.clear();
    app.userName.clear();
    app.headFace.clear();
    // Without an open app there is no cached picture; never fall back to the working folder.
    if (!app.clientResourcesDir.empty()) {
        const auto file = std::filesystem::path(app.clientResourcesDir) / "headFace";
        ns::FileManager::removeItem(file);
        // concat appends to the name itself, giving "headFace.url" beside the picture; the /
        // operator would give a path below it.
        ns::FileManager::removeItem(std::filesystem::path(file).concat(".url"));
    }
}

void MemberSession::restore() {
    ns::Value record = ns::UserDefaults::standardUserDefaults().objectForKey(kDefaultsKey);
    auto& app = AppState::shared();
    const ns::Value& userId = record["userId"];
    app.userId = userId.isMissing() ? std::string() : userId.description();
    // A missing name or picture key leaves the mirror's text as it was, whereas a missing id
    // empties userId.
    if (record.contains("nickName")) app.userName = record["nickName"].description();
    if (record.contains("headFace")) app.headFace = record["headFace"].description();
}
