#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"

namespace ns {

// Writes and reads dates in the local time zone with a pattern such as "yyyy-MM-dd HH:mm:ss",
// "MM-dd HH:mm:ss", "yyyy-MM-dd" or "HH:mm". Fields: yyyy (four digits), yy (two, 2000-2099),
// MM/M month, dd/d day, HH/H hour 0-23, mm/m minute, ss/s second; a doubled letter writes two
// digits. Every other character stands for itself.
// Reading takes the whole text or fails; fields the pattern lacks are those of 1970-01-01 00:00:00.
class DateFormatter {
public:
    explicit DateFormatter(std::string pattern = {}) : pattern_(std::move(pattern)) {}

    void setDateFormat(std::string pattern) { pattern_ = std::move(pattern); }
    const std::string& dateFormat() const { return pattern_; }

    std::string stringFromDate(Date date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

private:
    std::string pattern_;
};

}  // namespace ns
