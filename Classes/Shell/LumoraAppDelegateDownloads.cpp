// The media downloads of the download queue: magazines, videos and music of the open app.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/SQLiteOperation.h"
#include "Classes/ShareFunction/iToast.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Media/ZipArchive.h"
#include "Platform/Net/HttpRequestQueue.h"

namespace fs = std::filesystem;

namespace {

// A destination of a download: a file inside the client resource directory, since the path names
// files to write, unpack and remove; nothing for any other path.
std::optional<fs::path> downloadDestination(const std::string& path) {
    // Both paths are normalised as text before they are compared, so "/res/a/../b.zip" is judged
    // as "/res/b.zip". The disk is not consulted and symbolic links are not resolved.
    const fs::path dir = fs::path(AppState::shared().clientResourcesDir).lexically_normal();
    const fs::path target = fs::path(path).lexically_normal();
    if (dir.empty() || !target.is_absolute() || !target.has_filename()) return std::nullopt;
    // With the directory "/res", "/res/a/b.zip" gives "a/b.zip" and passes, while "/other/b.zip"
    // gives "../other/b.zip" and is refused for its leading "..". The directory itself gives "."
    // and is refused too.
    const fs::path inside = target.lexically_relative(dir);
    if (inside.empty() || *inside.begin() == ".." || inside == ".") return std::nullopt;
    return target;
}

// The table of a download type: "0" magazines, "1" videos, "2" music.
const char* tableOf(const std::string& type) {
    if (type == "0") return "TBL_BOOK";
    if (type == "1") return "TBL_MOVIE";
    if (type == "2") return "TBL_MUSIC";
    // An unknown type has no table, and requestFinished then does nothing.
    return nullptr;
}

// Sets the status "1" that playAudioWithString looks for before it plays a music file from disk.
// Without a resource directory or an open database the call does nothing.
void markComplete(const char* table, const std::string& path) {
    const std::string dir = AppState::shared().clientResourcesDir;
    if (dir.empty()) return;
    SQLiteOperation op;
    sqlite3* db = op.openDataBase((fs::path(dir) / "data.sqlite3").string());
    if (!db) return;
    // SQL cannot bind a table name, so it is joined into the text and must come from tableOf. The
    // path is bound as a parameter.
    op.updateData(db, std::string("UPDATE ") + table + " SET STATUS = '1' WHERE PATH = ?", {path});
    sqlite3_close(db);
}

std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void LumoraAppDelegate::downBtnOfBookWasClicked(const std::string& url, const std::string& path,
                                                const std::string& type, const std::string& mode) {
    const auto destination = downloadDestination(path);
    // A refused destination or a missing queue drops the request without a message.
    if (!destination || !netWorkQueue) return;
    const fs::path folder = fs::path(AppState::shared().clientResourcesDir) / "tempfiles";
    if (!ns::FileManager::fileExists(folder)) ns::FileManager::createDirectory(folder, true);
    net::DownloadRequest request;
    request.url = url;
    // The partial file is named after the destination, "x.zip" giving "tempfiles/x.zip.temp", so a
    // later request for the same file finds it and can resume.
    request.temporaryFileDownloadPath = folder / (destination->filename().string() + ".temp");
    request.downloadDestinationPath = *destination;
    request.allowResumeForFileDownloads = true;
    // Carries what the later steps need: requestFinished reads type and path, and pausing matches
    // on path. The path stored is the normalised one.
    request.userInfo = ns::Value(
        ns::Dictionary{{"path", destination->string()}, {"type", type}, {"url", url}, {"mode", mode}});
    // The callbacks look up shared() when they run instead of capturing this, so they reach the
    // current delegate even after resetShared.
    netWorkQueue->addOperation(
        std::move(request), [](const net::DownloadRequest& done) { shared().requestFinished(done); },
        [](const net::DownloadRequest& failed) { shared().requestFailed(failed); });
}

// The text must equal the stored normalised path; "/res/./a.zip" does not match a download stored
// as "/res/a.zip".
void LumoraAppDelegate::pauseBtnOfBookWasClicked(const std::string& path) {
    if (netWorkQueue)
        netWorkQueue->cancelOperations(
            [&](const ns::Value& info) { return info["path"].description() == path; });
}

void LumoraAppDelegate::pauseBtnOfAllClicked() {
    if (netWorkQueue) netWorkQueue->cancelOperations([](const ns::Value&) { return true; });
}

// Music is marked complete without a message, while magazines and videos also show one.
void LumoraAppDelegate::requestFinished(const net::DownloadRequest& request) {
    const std::string type = request.userInfo["type"].description();
    const std::string path = request.userInfo["path"].description();
    const char* table = tableOf(type);
    if (!table) return;
    markComplete(table, path);
    if (type == "0") {
        // The magazine's archive unpacks into the folder named after it; the archive then goes.
        if (media::ZipArchive::unpack(path, replacedAll(path, ".zip", "/"), true) &&
            ns::FileManager::removeItem(path))
            iToast::showText("杂志下载完成！", iToast::Center, 1000);
    } else if (type == "1") {
        iToast::showText("视频下载完成！", iToast::Center, 1000);
    }
}

// The table row is left untouched, so a failure does not change its STATUS.
void LumoraAppDelegate::requestFailed(const net::DownloadRequest&) {
    iToast::showText("下载失败！", iToast::Center, 1000);
}
