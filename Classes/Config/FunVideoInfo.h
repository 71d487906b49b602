#pragma once

#include <string>

// Settings of the video function page (code 3009).
struct FunVideoInfo {
    std::string moduleType;
    std::string url;
};
