/*
 * Answers questions about the device from Linux sources: uname, files under /proc and /sys,
 * sysconf, the interface list and the file system. Model queries pass the machine text and screen
 * width through one table, so type, name and code come from the same row. Values that cannot be
 * read mostly come back as 0, an empty text or nullopt, not as exceptions. The digest functions
 * stand apart and share one helper that differs by alphabet.
 */
#include "Classes/ShareFunction/DeviceHardware.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Screen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct Model {
    int type;
    const char* string;
    const char* code;
};

// The first match wins, so exact names and narrow prefixes must stay above the broad ones:
// "iPhone5,1" falls through to type 16, and a general "iPhone" test placed higher would swallow
// the known models. The strings are literals, so the returned pointers stay valid.
Model modelFor(std::string_view m, double screenWidth) {
    auto starts = [&](std::string_view p) { return m.substr(0, p.size()) == p; };
    auto ends = [&](std::string_view s) {
        return m.size() >= s.size() && m.substr(m.size() - s.size()) == s;
    };
    if (m == "iFPGA") return {19, "iFPGA", "Unknown iOS device"};
    if (m == "iPhone1,1") return {4, "iPhone 1G", "M68"};
    if (m == "iPhone1,2") return {5, "iPhone 3G", "N82"};
    if (starts("iPhone2")) return {6, "iPhone 3GS", "N88"};
    if (starts("iPhone3")) return {7, "iPhone 4", "N89"};
    if (starts("iPhone4")) return {8, "iPhone 5", "Unknown iPhone"};
    if (m == "iPod1,1") return {9, "iPod touch 1G", "N45"};
    if (m == "iPod2,1") return {10, "iPod touch 2G", "N72"};
    if (m == "iPod3,1") return {11, "iPod touch 3G", "N18"};
    if (m == "iPod4,1") return {12, "iPod touch 4G", "N80"};
    if (m == "iPad1,1") return {13, "iPad 1G", "K48"};
    if (m == "iPad2,1") return {14, "iPad 2G", "Unknown iPad"};
    if (m == "AppleTV2,1") return {15, "Apple TV 2G", "K66"};
    if (starts("iPhone")) return {16, "Unknown iPhone", "Unknown iPhone"};
    if (starts("iPod")) return {17, "Unknown iPod", "Unknown iPod"};
    if (starts("iPad")) return {18, "Unknown iOS device", "Unknown iPad"};
    // "i686" matches by its ending, "x86_64" needs its own test. A width of 320 gives type 2, 768
    // gives type 3.
    if (ends("86") || m == "x86_64") {
        if (screenWidth < 768) return {2, "iPhone Simulator", "Unknown iOS device"};
        return {3, "iPad Simulator", "Unknown iOS device"};
    }
    return {0, "Unknown iOS device", "Unknown iOS device"};
}

// A file that cannot be opened gives an empty text, which number() turns into 0.
std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

uint64_t number(const std::string& text) {
    return std::strtoull(text.c_str(), nullptr, 10);
}

// Values of /proc/meminfo in bytes.
std::map<std::string, uint64_t> memInfo() {
    std::map<std::string, uint64_t> out;
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t kb;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        // Lines without a number after the key are skipped. "MemTotal: 2048 kB" is stored as
        // MemTotal = 2097152; the unit itself is not read.
        if (fields >> key >> kb) {
            if (!key.empty() && key.back() == ':') key.pop_back();
            out[key] = kb * 1024;
        }
    }
    return out;
}

std::string digest(std::string_view text, const char* alphabet) {
    // Without a NUL, find() returns npos and the whole text is kept.
    text = text.substr(0, text.find('\0'));
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), md, &size, EVP_md5(), nullptr) != 1) return {};
    std::string out;
    for (unsigned i = 0; i < size; ++i) {
        // The alphabet must hold 16 characters, as a half byte indexes it directly. With the hex
        // digits, the byte 0x3A becomes "3a".
        out += alphabet[md[i] >> 4];
        out += alphabet[md[i] & 15];
    }
    return out;
}

}  // namespace

std::string DeviceHardware::platform() {
    utsname u{};
    if (uname(&u) != 0) return {};
    return u.machine;
}

std::string DeviceHardware::getSysInfoByName(std::string_view name) {
    if (name == "hw.machine") return platform();
    // Empty where the kernel offers no such DMI entry.
    if (name == "hw.model") return firstLine("/sys/devices/virtual/dmi/id/product_name");
    return {};
}

int DeviceHardware::platformType(std::string_view machine, double screenWidth) {
    return modelFor(machine, screenWidth).type;
}

std::string DeviceHardware::platformString(std::string_view machine, double screenWidth) {
    return modelFor(machine, screenWidth).string;
}

std::string DeviceHardware::platformCode(std::string_view machine, double screenWidth) {
    return modelFor(machine, screenWidth).code;
}

int DeviceHardware::platformType() {
    // The overload with arguments is a pure lookup; this one feeds it the running device's values.
    return platformType(platform(), ui::Screen::main().bounds().width());
}

std::string DeviceHardware::platformString() {
    return platformString(platform(), ui::Screen::main().bounds().width());
}

std::string DeviceHardware::platformCode() {
    return platformCode(platform(), ui::Screen::main().bounds().width());
}

std::vector<std::string> DeviceHardware::getDeviceAndOSInfo() {
    const ui::Device& device = ui::Device::current();
    return {device.systemName(), device.systemVersion(), AppState::shared().unqueSN,
            device.model(),      device.name(),          platform()};
}

std::optional<std::string> DeviceHardware::macaddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        std::printf("Error: sysctl, take 1\n");
        return std::nullopt;
    }
    // Points into the interface list, so the text must be made before freeifaddrs().
    const sockaddr_ll* best = nullptr;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // getifaddrs() may list an interface without an address, so the null test has to come
        // first.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET || (i->ifa_flags & IFF_LOOPBACK)) continue;
        auto* ll = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
        // The formatting below reads exactly six bytes.
        if (ll->sll_halen != 6) continue;
        // The lowest interface index wins whatever the list order: 3 followed by 2 ends with 2.
        if (!best || ll->sll_ifindex < best->sll_ifindex) best = ll;
    }
    std::optional<std::string> out;
    if (best) {
        // Twelve digits and the closing NUL.
        char text[13];
        const unsigned char* a = best->sll_addr;
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
        out = text;
    } else {
        std::printf("Error: if_nametoindex error\n");
    }
    freeifaddrs(list);
    return out;
}

std::string DeviceHardware::md5(std::string_view text) {
    return digest(text, "0123456789abcdef");
}

std::string DeviceHardware::md5CG(std::string_view text) {
    return digest(text, "lumorapvwxyzbcdq");
}

std::string DeviceHardware::hwmodel() {
    return getSysInfoByName("hw.model");
}

uint64_t DeviceHardware::getSysInfo(SysInfo which) {
    switch (which) {
        case SysInfo::CpuFrequency:
            // The kernel reports kHz.
            return number(firstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) * 1000;
        case SysInfo::BusFrequency:
            return 0;  // Linux does not report it.
        case SysInfo::PhysicalMemory: {
            long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
            // sysconf() returns -1 on failure, hence the sign tests. Widening before the product
            // avoids overflow where long has 32 bits: 524288 pages of 4096 bytes are 2147483648.
            return pages > 0 && size > 0 ? uint64_t(pages) * uint64_t(size) : 0;
        }
        case SysInfo::UserMemory: {
            // Physical memory less what the kernel keeps for itself.
            auto m = memInfo();
            uint64_t kernel = m["Slab"] + m["KernelStack"] + m["PageTables"];
            // A missing key reads as 0 through the map's operator[]. The comparison keeps the
            // unsigned subtraction from wrapping, so without MemTotal the result is 0.
            return m["MemTotal"] > kernel ? m["MemTotal"] - kernel : 0;
        }
        case SysInfo::MaxSocketBufferSize:
            return number(firstLine("/proc/sys/net/core/rmem_max"));
    }
    // Reached just for a value outside the enumerators.
    return 0;
}

uint64_t DeviceHardware::totalDiskSpace() {
    std::error_code ec;
    // The error_code form reports failure through ec instead of throwing, which the next line maps
    // to 0.
    auto info = std::filesystem::space(ns::Sandbox::home(), ec);
    return ec ? 0 : info.capacity;
}

uint64_t DeviceHardware::freeDiskSpace() {
    std::error_code ec;
    auto info = std::filesystem::space(ns::Sandbox::home(), ec);
    // Counts all free blocks, including those the file system may reserve for privileged users, so
    // an ordinary process may be able to write less.
    return ec ? 0 : info.free;
}
