#include "Classes/ShareFunction/DownloadHandle.h"

#include <random>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/HttpClient.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A name taken from an address may only name a file inside the target folder.
bool isSafeFileName(const std::string& name) {
    const std::string decoded = percentDecoded(name);
    if (decoded.empty() || decoded == "." || decoded == "..") return false;
    return decoded.find('/') == std::string::npos && decoded.find('\\') == std::string::npos;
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
    size_t slash = url.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string name = url.substr(slash + 1);
    if (!isSafeFileName(name)) return false;

    net::HttpRequest request;
    request.url = url + (url.find('?') == std::string::npos ? "?t=" : "&t=") + randomString();
    request.timeout = 60;
    net::HttpResult result = net::HttpClient::send(request);
    if (!result.completed()) return false;
    // An error page is not the file.
    if (result.response->status < 200 || result.response->status > 299) return false;

    addSkipBackupAttributeToItemAtURL(dir);
    return ns::FileManager::writeFileAtomically(dir / name, result.response->body);
}
