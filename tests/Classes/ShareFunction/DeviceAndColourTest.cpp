/*
 * Checks colour parsing and device descriptions. The colour and model tests are plain tables: text
 * goes in, with an alpha or a screen width beside it, and the expected result stands in the same
 * row. The other tests depend on the machine they run on, so they compare with what the kernel
 * lists or with a second call instead of fixed values. The description test also uses the shared
 * AppState and resets it before and after.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/ShareFunction/DeviceHardware.h"

namespace {

TEST(ColorHTML16Test, ColourRule) {
    struct Case {
        const char* text;
        double alpha;
        double r, g, b;
    };
    // Text that cannot be read gives black but keeps the alpha passed in, as "fff" does with 0.3.
    // In "FF00FF00" dropping the first pair leaves 00FF00, which is green, and alpha stays 0.5.
    const Case cases[] = {
        {"ff0000", 1, 1, 0, 0},
        {"FF00FF00", 0.5, 0, 1, 0},  // the first pair is skipped, not an alpha
        {"50C6F8", 1, 0x50 / 255.0, 0xC6 / 255.0, 0xF8 / 255.0},
        {"50c6f8", 1, 0x50 / 255.0, 0xC6 / 255.0, 0xF8 / 255.0},
        {"fff", 0.3, 0, 0, 0},
        {"#ff0000", 0.7, 0, 0, 0},
        {"", 1, 0, 0, 0},
        {"zz8000", 1, 0, 0x80 / 255.0, 0},  // a pair of letters beyond F reads 0
        {"8z00ff", 1, 8 / 255.0, 0, 1},     // a digit and such a letter reads the digit
        {" ff000", 1, 1, 0, 0},             // trimmed to five characters: the last pair is missing
        {"红绿蓝色彩好", 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ui::Color col = ColorHTML16::getColor(c.text, c.alpha);
        EXPECT_NEAR(col.red, c.r, 1e-6) << c.text;
        EXPECT_NEAR(col.green, c.g, 1e-6) << c.text;
        EXPECT_NEAR(col.blue, c.b, 1e-6) << c.text;
        // Alpha is handed through unchanged and can be compared exactly, while the channels come
        // from a division by 255.
        EXPECT_EQ(col.alpha, c.alpha) << c.text;
    }
}

TEST(DeviceHardwareTest, ModelTable) {
    struct Case {
        const char* machine;
        double width;
        int type;
        const char* string;
        const char* code;
    };
    // Type, string and code are looked up separately, so a model may be known to one and not to
    // another: "iPad2,1" has type 14 and the string "iPad 2G" but no code of its own. For "i386"
    // the width decides, with 767 still a phone and 768 a tablet.
    const Case cases[] = {
        {"iFPGA", 320, 19, "iFPGA", "Unknown iOS device"},
        {"iPhone1,1", 320, 4, "iPhone 1G", "M68"},
        {"iPhone1,2", 320, 5, "iPhone 3G", "N82"},
        {"iPhone2,1", 320, 6, "iPhone 3GS", "N88"},
        {"iPhone3,1", 320, 7, "iPhone 4", "N89"},
        {"iPhone4,1", 320, 8, "iPhone 5", "Unknown iPhone"},
        {"iPod1,1", 320, 9, "iPod touch 1G", "N45"},
        {"iPod2,1", 320, 10, "iPod touch 2G", "N72"},
        {"iPod3,1", 320, 11, "iPod touch 3G", "N18"},
        {"iPod4,1", 320, 12, "iPod touch 4G", "N80"},
        {"iPad1,1", 768, 13, "iPad 1G", "K48"},
        {"iPad2,1", 768, 14, "iPad 2G", "Unknown iPad"},
        {"AppleTV2,1", 0, 15, "Apple TV 2G", "K66"},
        {"iPhone7,2", 375, 16, "Unknown iPhone", "Unknown iPhone"},
        {"iPod5,1", 320, 17, "Unknown iPod", "Unknown iPod"},
        {"iPad3,1", 768, 18, "Unknown iOS device", "Unknown iPad"},
        {"x86_64", 320, 2, "iPhone Simulator", "Unknown iOS device"},
        {"i386", 767, 2, "iPhone Simulator", "Unknown iOS device"},
        {"i386", 768, 3, "iPad Simulator", "Unknown iOS device"},
        {"aarch64", 320, 0, "Unknown iOS device", "Unknown iOS device"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceHardware::platformType(c.machine, c.width), c.type) << c.machine;
        EXPECT_EQ(DeviceHardware::platformString(c.machine, c.width), c.string) << c.machine;
        EXPECT_EQ(DeviceHardware::platformCode(c.machine, c.width), c.code) << c.machine;
    }
}

// The address of the lowest-numbered non-loopback interface with a six-byte address, as the kernel
// lists it under /sys/class/net.
std::optional<std::string> expectedAddress() {
    namespace fs = std::filesystem;
    std::optional<std::string> best;
    long bestIndex = 0;
    // With an error code the iterator does not throw when the folder cannot be opened. The loop
    // then runs zero times and the result stays empty.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
        auto read = [&](const char* name) {
            std::ifstream in(entry.path() / name);
            std::string s;
            std::getline(in, s);
            return s;
        };
        // The length is tested first because stol throws on empty text, which is what an entry
        // without these files would give. The flags are hexadecimal, and bit 0x8 marks loopback:
        // 0x9 has it and is skipped.
        if (read("addr_len") != "6" || (std::stol(read("flags"), nullptr, 16) & 0x8)) continue;
        long index = std::stol(read("ifindex"));
        // The folder is listed in no fixed order, so the lowest index has to be searched for.
        if (best && index >= bestIndex) continue;
        std::string hex;
        for (char ch : read("address")) {
            // An address such as 02:42:ac becomes 0242AC. The cast is needed because toupper is
            // undefined for negative values.
            if (ch != ':') hex += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        best = hex;
        bestIndex = index;
    }
    return best;
}

TEST(DeviceHardwareTest, MachineTextAndHardwareAddressComeFromTheKernel) {
    EXPECT_EQ(DeviceHardware::platform(), DeviceHardware::getSysInfoByName("hw.machine"));
    EXPECT_FALSE(DeviceHardware::platform().empty());
    // Both sides are optional, so on a machine with no such interface both have to be empty.
    EXPECT_EQ(DeviceHardware::macaddress(), expectedAddress());
    EXPECT_GT(DeviceHardware::totalMemory(), 0u);
    EXPECT_GE(DeviceHardware::totalDiskSpace(), DeviceHardware::freeDiskSpace());
}

}  // namespace

#include "Platform/UIKit/Device.h"

namespace {

TEST(DeviceHardwareTest, DeviceAndSystemDescription) {
    AppState::reset();
    AppState::shared().unqueSN = "SN-42";
    ui::Device::current().setName("测试机");
    auto info = DeviceHardware::getDeviceAndOSInfo();
    std::vector<std::string> expected = {"iPhone OS", ui::Device::current().systemVersion(),
                                         "SN-42",     "iPhone",
                                         "测试机",    DeviceHardware::platform()};
    // Comparing whole vectors checks the order of the six entries as well as their text.
    EXPECT_EQ(info, expected);
    // This machine on the 320-point screen.
    EXPECT_EQ(DeviceHardware::platformString(),
              DeviceHardware::platformString(DeviceHardware::platform(), 320));
    // Clears the serial number so that it does not reach tests that run later in this process.
    AppState::reset();
}

}  // namespace
