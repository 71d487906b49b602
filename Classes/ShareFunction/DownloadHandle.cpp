#include "Classes/ShareFunction/DownloadHandle.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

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

// Writes to a temporary file in the folder, then renames it over the target in one step.
bool writeAtomically(const std::filesystem::path& target, const std::string& data) {
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    fchmod(fd, 0644);
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    bool ok = written == data.size() && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok) ok = std::rename(pattern.c_str(), target.c_str()) == 0;
    if (!ok) unlink(pattern.c_str());
    return ok;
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
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    const unsigned char one = 1;
    return setxattr(path.c_str(), kBackupAttribute, &one, 1, 0) == 0;
}

bool DownloadHandle::downloadFileToRes(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        addSkipBackupAttributeToItemAtURL(dir);
    }
    return std::filesystem::is_directory(dir, ec);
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
    return writeAtomically(dir / name, result.response->body);
}
