#pragma once

#include <string>

namespace camera {

// One code found in a picture: zbar's symbol type and the decoded text.
struct CodeSymbol {
    int type = 0;
    std::string data;
};

// zbar's symbol types and settings that the system's code names.
inline constexpr int kSymbolQrCode = 64;
inline constexpr int kSymbolInterleaved2of5 = 25;
inline constexpr int kConfigEnable = 0;

}  // namespace camera
