/*
 * Converts between dates and text by first cutting the pattern into tokens, which both directions
 * then walk from left to right. Writing breaks the moment down with localtime_r and prints field
 * by field; reading collects numbers into defaults, checks them and lets mktime build the moment.
 * The pattern is tokenized anew on each call, so nothing is cached that setDateFormat would have
 * to reset.
 */
#include "Platform/Foundation/DateFormatter.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace ns {

namespace {

struct Token {
    char field;  // 0 for literal text
    size_t width;
    std::string literal;
};

bool isField(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's';
}

// "yyyy-MM" becomes the field y of width 4, the literal "-" and the field M of width 2. Only runs
// of the same letter join, so "HHmm" gives two fields.
std::vector<Token> tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < pattern.size();) {
        if (isField(pattern[i])) {
            size_t j = i;
            while (j < pattern.size() && pattern[j] == pattern[i]) ++j;
            tokens.push_back({pattern[i], j - i, {}});
            i = j;
        } else {
            // Neighbouring literal characters share one token; a new one starts only at the
            // beginning or after a field.
            if (tokens.empty() || tokens.back().field != 0) tokens.push_back({0, 0, {}});
            tokens.back().literal.push_back(pattern[i++]);
        }
    }
    return tokens;
}

}  // namespace

std::string DateFormatter::stringFromDate(Date date) const {
    // Rounds down, not towards zero: -0.5 belongs to second -1, while a plain cast would give 0.
    const auto t = static_cast<time_t>(std::floor(date.timeIntervalSince1970()));
    struct tm tm {};
    if (!localtime_r(&t, &tm)) return {};
    std::string out;
    char buf[32];
    for (const Token& token : tokenize(pattern_)) {
        int value = 0;
        switch (token.field) {
            case 0:
                out += token.literal;
                continue;
            case 'y':
                value = tm.tm_year + 1900;
                if (token.width == 2) value %= 100;
                break;
            case 'M':
                value = tm.tm_mon + 1;
                break;
            case 'd':
                value = tm.tm_mday;
                break;
            case 'H':
                value = tm.tm_hour;
                break;
            case 'm':
                value = tm.tm_min;
                break;
            case 's':
                value = tm.tm_sec;
                break;
        }
        // The width is a minimum, padded with zeros: month 7 gives "7" for M and "07" for MM, and
        // month 12 gives "12" for both.
        std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(token.width), value);
        out += buf;
    }
    return out;
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    size_t pos = 0;
    for (const Token& token : tokenize(pattern_)) {
        if (token.field == 0) {
            // pos never passes the end of the text, so substr cannot throw; a text that ends early
            // yields a shorter piece and fails the comparison.
            if (text.substr(pos, token.literal.size()) != token.literal) return std::nullopt;
            pos += token.literal.size();
            continue;
        }
        // yyyy and yy take exactly their digits; the other fields one or two.
        const bool exact = token.field == 'y' && (token.width == 4 || token.width == 2);
        const size_t maxDigits = token.field == 'y' ? (exact ? token.width : 4) : 2;
        size_t digits = 0;
        int value = 0;
        // Takes digits greedily: "HHmm" reads "123" as hour 12 and minute 3.
        while (digits < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            ++digits;
        }
        if (digits == 0 || (exact && digits != token.width)) return std::nullopt;
        switch (token.field) {
            case 'y':
                year = token.width == 2 ? 2000 + value : value;
                break;
            case 'M':
                month = value;
                break;
            case 'd':
                day = value;
                break;
            case 'H':
                hour = value;
                break;
            case 'm':
                minute = value;
                break;
            case 's':
                second = value;
                break;
        }
    }
    if (pos != text.size()) return std::nullopt;
    // Digits carry no sign, so the time fields need only upper limits. Day 31 passes here for
    // every month; the check after mktime catches the short ones.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Leaves it to mktime to find out whether summer time applies at that moment.
    tm.tm_isdst = -1;
    tm.tm_wday = -1;  // stays -1 only when mktime fails
    // The result alone cannot tell failure, since -1 is also the valid second just before 1970
    // began in UTC.
    const time_t t = std::mktime(&tm);
    if (tm.tm_wday == -1) return std::nullopt;
    // A day past the month's end (February 30) comes back moved into the next month.
    if (tm.tm_mday != day || tm.tm_mon != month - 1) return std::nullopt;
    return Date(static_cast<double>(t));
}

}  // namespace ns
