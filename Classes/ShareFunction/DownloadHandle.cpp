#include "Classes/ShareFunction/DownloadHandle.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/ShareFunction/JsonObject.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/HttpClient.h"

namespace {

bool hasJsonName(const std::string& name) {
    constexpr std::string_view kJson = ".json";
    if (name.size() < kJson.size()) return false;
    for (size_t i = 0; i < kJson.size(); ++i) {
        const char c = name[name.size() - kJson.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kJson[i]) return false;
    }
    return true;
}

}  // namespace

std::string DownloadHandle::randomString() {
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> letter('A', 'Z');
    std::string s(10, 'A');
    for (char& c : s) c = static_cast<char>(letter(generator));
    return s;
}

bool DownloadHandle::addSkipBackupAttributeToItemAtURL(const std::filesystem::path& path) {
    return ns::FileManager::addSkipBackupAttribute(path);
}

bool DownloadHandle::downloadFileToRes(const std::filesystem::path& dir) {
    bool isDirectory = false;
    if (!ns::FileManager::fileExists(dir, &isDirectory)) {
        if (!ns::FileManager::createDirectory(dir, true)) return false;
        addSkipBackupAttributeToItemAtURL(dir);
        return true;
    }
    return isDirectory;
}

bool DownloadHandle::downloadFileToRes(const std::string& url, const std::filesystem::path& dir) {
    const auto name = PlainName::ofAddress(url);
    if (!name) return false;

    // A fragment is not sent; the token goes at the end of the query.
    const std::string address = url.substr(0, url.find('#'));
    net::HttpRequest request;
    request.url = address + (address.find('?') == std::string::npos ? "?t=" : "&t=") + randomString();
    request.timeout = 60;
    net::HttpResult result = net::HttpClient::send(request);
    if (!result.completed()) return false;
    // An error page is not the file.
    if (result.response->status < 200 || result.response->status > 299) return false;
    // A built app's JSON files are objects: an error page or a cut-off file is not one.
    if (hasJsonName(*name) && !JsonObject::ofText(result.response->body)) return false;

    addSkipBackupAttributeToItemAtURL(dir);
    // Written once: the folder is a staging folder, moveFilesToRes puts its files in place.
    return ns::FileManager::writeFile(dir / *name, result.response->body,
                                      ns::FileManager::Writeback::StartNow);
}

std::optional<std::vector<std::string>> DownloadHandle::addressesOfList(const ns::Array& entries) {
    std::vector<std::string> urls;
    urls.reserve(entries.size());
    for (const ns::Value& entry : entries) {
        if (!entry.isString()) return std::nullopt;
        std::string url(entry.string());
        std::erase_if(url, [](char c) { return c == '\r' || c == '\n'; });
        if (url.compare(0, 4, "http") != 0) return std::nullopt;
        urls.push_back(std::move(url));
    }
    return urls;
}

bool DownloadHandle::downloadFilesToRes(const std::vector<std::string>& urls,
                                        const std::filesystem::path& dir,
                                        const std::function<void(size_t)>& fileArrived) {
    // The files are small: the time goes in the exchanges, which overlap.
    constexpr size_t kAtOnce = 4;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    // A name given again is written by its last address only, as one download after the other
    // would leave it; the earlier ones count as arrived.
    std::vector<bool> superseded(urls.size());
    std::unordered_map<std::string, size_t> lastOfName;
    for (size_t i = 0; i < urls.size(); ++i) {
        const auto name = PlainName::ofAddress(urls[i]);
        if (!name) continue;
        auto [it, fresh] = lastOfName.try_emplace(*name, i);
        if (!fresh) superseded[std::exchange(it->second, i)] = true;
    }
    std::mutex arrivals;
    size_t arrived = 0;
    auto work = [&] {
        for (size_t i; !failed && (i = next++) < urls.size();) {
            if (!superseded[i] && !DownloadHandle().downloadFileToRes(urls[i], dir)) {
                failed = true;
                return;
            }
            std::lock_guard lock(arrivals);
            fileArrived(++arrived);
        }
    };
    {
        std::vector<std::jthread> workers;
        for (size_t k = 1; k < std::min(kAtOnce, urls.size()); ++k) workers.emplace_back(work);
        work();
    }
    return !failed;
}

bool DownloadHandle::moveFilesToRes(const std::filesystem::path& temp, const std::filesystem::path& dir) {
    addSkipBackupAttributeToItemAtURL(dir);
    auto entries = ns::FileManager::contentsOfDirectory(temp);
    if (!entries) return false;
    std::vector<std::string> files;
    for (auto& name : *entries) {
        bool isDirectory = false;
        if (ns::FileManager::fileExists(temp / name, &isDirectory) && !isDirectory)
            files.push_back(std::move(name));
    }
    // One sync puts every downloaded file and the folder's entries on disk. The renames below and
    // the update time that the caller saves after them are then committed by the file system's
    // journal in that order, so a saved update time always finds the files in place.
    if (!ns::FileManager::synchronizeFiles(temp, files)) return false;
    bool allMoved = true;
    for (const auto& name : files) {
        std::error_code ec;
        std::filesystem::rename(temp / name, dir / name, ec);
        if (ec) allMoved = false;
    }
    return allMoved;
}
