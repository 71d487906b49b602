#pragma once

#include <string>

// One entry of the member centre's row list: its tag decides what a tap opens.
struct MemberCenterRowInfo {
    int tag = 0;
    std::string picName;
    std::string text;
};
