#pragma once

#include <string>
#include <string_view>

// How long ago a time text "yyyy-MM-dd HH:mm:ss" (local time) was: "%@分钟前" below one hour,
// "%@小时前" up to one day, "%@天前" beyond, each with the whole number of units. The empty text
// when the time cannot be read.
class StringInterval {
public:
    static std::string intervalSinceNow(std::string_view text);
};
