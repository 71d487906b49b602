#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the client knows of the device's hardware (the kernel's system information), and the MD5
// digest texts.
class DeviceHardware {
public:
    // Hardware values read from the kernel.
    enum class SysInfo { CpuFrequency, BusFrequency, PhysicalMemory, UserMemory, MaxSocketBufferSize };

    // The hardware machine text ("x86_64", "iPhone3,1").
    static std::string platform();
    // The kernel value of a name: "hw.machine" or "hw.model"; the empty text for any other.
    static std::string getSysInfoByName(std::string_view name);

    // The device model table: code, readable name and board code of a machine text. A simulator
    // ("x86_64" or a text ending in "86") is told apart by the screen width (iPad from 768 points).
    static int platformType(std::string_view machine, double screenWidth);
    static std::string platformString(std::string_view machine, double screenWidth);
    static std::string platformCode(std::string_view machine, double screenWidth);
    // The same for this device and its screen.
    static int platformType();
    static std::string platformString();
    static std::string platformCode();

    // System name, system version, the client's device identifier (unqueSN), model, the device's
    // name and the machine text, in that order; absent values are empty texts.
    static std::vector<std::string> getDeviceAndOSInfo();

    // The link-layer address of the first network interface that is not the loopback, as 12
    // upper-case hex digits; nothing (and one diagnostic line on standard output) when none can be read.
    static std::optional<std::string> macaddress();

    // MD5 of the UTF-8 bytes up to the first NUL: 32 lower-case hex digits, or (md5CG) each byte
    // as two characters of the client's own 16-character alphabet, high half first.
    static std::string md5(std::string_view text);
    static std::string md5CG(std::string_view text);

    static std::string hwmodel();
    static uint64_t getSysInfo(SysInfo which);
    static uint64_t cpuFrequency() { return getSysInfo(SysInfo::CpuFrequency); }
    static uint64_t busFrequency() { return getSysInfo(SysInfo::BusFrequency); }
    static uint64_t totalMemory() { return getSysInfo(SysInfo::PhysicalMemory); }
    static uint64_t userMemory() { return getSysInfo(SysInfo::UserMemory); }
    static uint64_t maxSocketBufferSize() { return getSysInfo(SysInfo::MaxSocketBufferSize); }
    // Size and free space of the file system that holds the sandbox's home folder, in bytes (0 when
    // no home is set).
    static uint64_t totalDiskSpace();
    static uint64_t freeDiskSpace();
};
