#include "Classes/ShareFunction/StringInterval.h"

#include <cstdio>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"

namespace {

// The number written with six decimals, cut to its integer part.
std::string integerPart(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    std::string s = text;
    return s.substr(0, s.find('.'));
}

}  // namespace

std::string StringInterval::intervalSinceNow(std::string_view text) {
    auto date = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
    if (!date) return {};
    double seconds = 0.0 - date->timeIntervalSinceNow();  // never the negative zero
    if (seconds < 3600) return integerPart(seconds / 60) + "分钟前";
    if (seconds <= 86400) return integerPart(seconds / 3600) + "小时前";
    return integerPart(seconds / 86400) + "天前";
}
