/*
 * Keeps one head picture per app id on disk, paired with the address it came from. load returns a
 * picture only when the stored address equals the one asked for; download fetches a picture and
 * hands it to store, which writes both files. The paths are worked out anew from the current app
 * id on each call.
 */
#include "Classes/Member/HeadPictureCache.h"

#include <algorithm>

#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/Url.h"
#include "Platform/Net/HttpClient.h"

namespace HeadPictureCache {

namespace {

// concat appends to the file name itself, giving headFace.url; the / operator would add a further
// path level instead.
std::filesystem::path sourceOf(const std::filesystem::path& file) {
    return std::filesystem::path(file).concat(".url");
}

}  // namespace

std::optional<std::filesystem::path> path() {
    const std::string& appId = AppState::shared().myCilentFlag;
    // The id becomes a folder name, so separators and dots must not get in: 10086 passes, while
    // ../1 or an empty id gives no path.
    const bool plain = !appId.empty() && appId.size() <= 20 &&
                       std::all_of(appId.begin(), appId.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!plain) return std::nullopt;
    return ns::Sandbox::documents() / appId / "headFace";
}

std::shared_ptr<ui::Image> load(const std::string& url) {
    const auto file = path();
    if (!file) return nullptr;
    if (ns::FileManager::readFile(sourceOf(*file)).value_or("") != url) return nullptr;
    auto bytes = ns::FileManager::readFile(*file);
    return bytes ? ui::Image::imageWithData(*bytes) : nullptr;
}

bool store(const std::string& bytes, const std::string& url) {
    const auto file = path();
    if (!file || !ui::Image::imageWithData(bytes)) return false;
    ns::FileManager::createDirectory(file->parent_path());
    // The address is written only after the picture was, and true means that both writes
    // succeeded.
    return ns::FileManager::writeFileAtomically(*file, bytes) &&
           ns::FileManager::writeFileAtomically(sourceOf(*file), url);
}

void remove() {
    if (const auto file = path()) {
        ns::FileManager::removeItem(*file);
        ns::FileManager::removeItem(sourceOf(*file));
    }
}

std::shared_ptr<ui::Image> download(const std::string& url) {
    if (url.empty()) return nullptr;
    net::HttpRequest request;
    request.url = ns::percentEncode(url);
    request.timeout = 30;
    request.maxBodyBytes = ui::Image::kMaxBytes;
    net::HttpResult result = net::HttpClient::send(request);
    if (!result.response || result.response->status != 200) return nullptr;
    auto picture = ui::Image::imageWithData(result.response->body);
    if (picture) store(result.response->body, url);
    // The picture is returned even when store could not keep it.
    return picture;
}

}  // namespace HeadPictureCache
