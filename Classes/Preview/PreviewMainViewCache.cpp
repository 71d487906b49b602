// The app list's work for the More screen: the downloaded files of apps and their removal.
#include <set>
#include <system_error>
#include <vector>

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/PreViewLoginView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/Preview/PreviewMoreView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

namespace fs = std::filesystem;

// The ids of the scan history's app entries, in file order; only plain ids may name a folder.
std::vector<std::string> scannedAppIds() {
    std::vector<std::string> ids;
    for (const auto& entry : CodeScanHistory::readCacheFromFile()) {
        // Entries of another type and ids that are not plain are skipped without notice. An app
        // scanned twice stays in the result twice, so the callers have to cope with repeats.
        if (entry["type"].intValue() != 1) continue;
        const std::string appId = entry["appId"].description();
        if (PreviewKeys::isPlainAppId(appId)) ids.push_back(appId);
    }
    return ids;
}

}  // namespace

void PreviewMainView::moreBtn() {
    const ns::Value session =
        ns::UserDefaults::standardUserDefaults().objectForKey(PreviewKeys::kLoginUserDefaults);
    auto more = std::make_shared<PreviewMoreView>();
    more->setUserName(session["userName"].description());
    more->setUserPicUrl(session["userPicUrl"].description());
    // The new screen keeps the list as a weak reference and calls back through it for the cache
    // size and the removal.
    more->setListView(self());
    // The cast gives null when the sign-in screen is gone or is of another class; the More screen
    // then reports no newer version.
    more->setLoginView(std::dynamic_pointer_cast<PreViewLoginView>(loginView()));
    if (auto nav = navigationController()) nav->pushViewController(more, true);
}

uint64_t PreviewMainView::contentSizeOfDirectoryAtURL(const fs::path& directory) {
    uint64_t total = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, ec);
    // A failed open or step sets ec and ends the walk, so an absent directory gives 0 and a broken
    // walk gives the bytes summed so far.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() == '.') {
            // Skipping the entry alone would still let the iterator step into a hidden folder and
            // count its files.
            it.disable_recursion_pending();
            continue;
        }
        std::error_code fileError;
        // is_regular_file follows links, so the separate link test is what keeps a linked file's
        // bytes out of the sum.
        if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
        const auto size = it->file_size(fileError);
        if (!fileError) total += size;
    }
    return total;
}

uint64_t PreviewMainView::contentSizeOfCache() {
    std::vector<std::string> ids;
    for (const auto& app : totalArray_) ids.push_back(app["id"].description());
    ids.push_back(PreviewKeys::kTemplateAppId);
    for (auto& id : scannedAppIds()) ids.push_back(std::move(id));

    uint64_t total = 0;
    std::set<std::string> counted;
    for (const auto& id : ids) {
        // The set lets an id through once: with 5 in the list and again in the scan history, its
        // directory is measured a single time.
        if (!PreviewKeys::isPlainAppId(id) || !counted.insert(id).second) continue;
        const fs::path directory = PreviewKeys::appDirectory(id);
        bool isDirectory = false;
        if (ns::FileManager::fileExists(directory, &isDirectory) && isDirectory)
            total += contentSizeOfDirectoryAtURL(directory);
    }
    return total;
}

bool PreviewMainView::clearCache() {
    bool ok = true;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    auto removeDirectory = [&ok](const std::string& appId) {
        const fs::path directory = PreviewKeys::appDirectory(appId);
        // The removal stands left of && so that it runs even after an earlier one has failed. A
        // directory that does not exist leaves ok as it is.
        if (ns::FileManager::fileExists(directory)) ok = ns::FileManager::removeItem(directory) && ok;
    };
    auto forget = [&defaults](const std::string& appId, bool scanned) {
        defaults.removeObjectForKey(AppState::shared().initFlagKey(appId));
        defaults.removeObjectForKey(PreviewKeys::updateTimeKey(appId));
        if (scanned) defaults.removeObjectForKey(PreviewKeys::previewDetailKey(appId));
        defaults.synchronize();
    };

    for (const auto& app : totalArray_) {
        const std::string appId = app["id"].description();
        if (!PreviewKeys::isPlainAppId(appId)) continue;
        forget(appId, false);
        removeDirectory(appId);
    }
    removeDirectory(PreviewKeys::kTemplateAppId);
    // An app that is also in the list comes here a second time: its directory is normally gone by
    // then, and this pass adds the removal of its detail mark.
    for (const auto& appId : scannedAppIds()) {
        forget(appId, true);
        removeDirectory(appId);
    }
    PreviewLook::toastCentre(ok ? "清除缓存成功！" : "清除缓存失败！");
    return ok;
}
