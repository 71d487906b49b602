/*
 * Gives the device a lasting random identifier. It is looked up in memory first, then in a file in
 * the sandbox's preferences, and only then made anew and saved. The memory copy belongs to one
 * home path, so changing the home leads to a fresh lookup.
 */
#include "Platform/UIKit/Device.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "Platform/Foundation/Sandbox.h"

namespace ui {

namespace {

std::string makeUuid() {
    std::random_device rd;
    unsigned char b[16];
    for (auto& byte : b) byte = static_cast<unsigned char>(rd());
    // Bytes 6 and 8 keep their low bits and get fixed high ones: 0xFF becomes 0x4F in byte 6 and
    // 0xBF in byte 8.
    b[6] = (b[6] & 0x0F) | 0x40;  // version 4
    b[8] = (b[8] & 0x3F) | 0x80;  // variant 1
    // 32 hex digits, 4 dashes and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

// Accepts 36 characters with dashes at exactly the four group borders and hex digits of either
// case elsewhere.
bool looksLikeUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (s[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

}  // namespace

Device& Device::current() {
    static Device device;
    return device;
}

std::string Device::identifierForVendor() {
    std::filesystem::path home = ns::Sandbox::home();
    if (!identifier_.empty() && identifierHome_ == home.string()) return identifier_;
    identifierHome_ = home.string();
    identifier_.clear();
    // With no home nothing is saved, but the cache above returns the same text on later calls.
    if (home.empty()) return identifier_ = makeUuid();
    std::filesystem::path file = ns::Sandbox::preferences() / "identifierForVendor";
    std::ifstream in(file);
    std::getline(in, identifier_);
    // A file that is absent, empty or damaged fails this check, and a new identifier replaces it.
    if (looksLikeUuid(identifier_)) return identifier_;
    identifier_ = makeUuid();
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream, which flushes it, before the rename puts the finished
        // file in place.
        std::ofstream out(temp, std::ios::trunc);
        out << identifier_ << "\n";
    }
    std::error_code ec;
    // With an error code the rename does not throw. If it fails, the identifier still holds in
    // memory for this home.
    std::filesystem::rename(temp, file, ec);
    return identifier_;
}

}  // namespace ui
