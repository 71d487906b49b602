#pragma once

#include <string>

// One row of the usage statistics table (and of the region database): columns 0 to 3.
// A NULL column leaves its text empty.
struct StatInfo {
    std::string infoId;
    std::string startTime;
    std::string endTime;
    std::string totalTime;
};
