#pragma once

#include <cstdint>
#include <string>

// One forum picture: its address and its size in pixels (0 by 0 when only the address is known).
struct TiebaImgInfo {
    std::string imgUrl;
    int64_t width = 0;
    int64_t height = 0;
};
