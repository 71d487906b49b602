#pragma once

#include <string>

// One emoticon of the forum markup: its code and its picture's name without ".png".
struct TiebaEmoteSmallInfo {
    std::string fileName;
    std::string string;
};
