/*
 * Pins down how JSON request members become numbers. requestedPage() yields a page number and
 * size, or nothing if either is out of range, and integerMember() yields a long long or nothing.
 * Both tests run a table in which an empty optional means that the value is refused, with most
 * rows sitting at the edges of the ranges.
 */
#include "PlatformServer/Paging.h"

#include <gtest/gtest.h>

#include "PlatformServer/MethodRegistry.h"

namespace {

using nlohmann::json;
using platform_server::Page;

TEST(Paging, APageInRangeIsReadAndAnyOtherRefused) {
    // A missing member takes its default, page 1 with 10 rows, but one that is present and null is
    // refused. Numbers may come as texts, and 2.0 passes as a whole number where 2.5 doesn't.
    struct Case {
        json request;
        std::optional<std::pair<long long, long long>> page;  // number, size
    } cases[] = {
        {json::object(), std::pair{1LL, 10LL}},
        {{{"currPage", 3}, {"pageSize", 20}}, std::pair{3LL, 20LL}},
        {{{"currPage", "2"}, {"pageSize", "1000"}}, std::pair{2LL, 1000LL}},
        {{{"currPage", 2.0}}, std::pair{2LL, 10LL}},
        {{{"currPage", Page::kMaxNumber}, {"pageSize", Page::kMaxSize}},
         std::pair{Page::kMaxNumber, Page::kMaxSize}},
        {{{"currPage", 0}}, std::nullopt},
        {{{"currPage", -1}}, std::nullopt},
        {{{"currPage", Page::kMaxNumber + 1}}, std::nullopt},
        {{{"currPage", 9223372036854775807LL}, {"pageSize", 10}}, std::nullopt},
        {{{"currPage", "99999999999999999999"}}, std::nullopt},
        {{{"currPage", 1e300}}, std::nullopt},
        {{{"currPage", 2.5}}, std::nullopt},
        {{{"currPage", "abc"}}, std::nullopt},
        {{{"currPage", nullptr}}, std::nullopt},
        {{{"pageSize", 0}}, std::nullopt},
        {{{"pageSize", Page::kMaxSize + 1}}, std::nullopt},
        {{{"pageSize", 18446744073709551615ULL}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump());
        auto page = platform_server::requestedPage(c.request);
        // Must stop the case on a mismatch, because the expected page is dereferenced below.
        ASSERT_EQ(page.has_value(), c.page.has_value());
        if (page) {
            EXPECT_EQ(std::pair(page->number, page->size), *c.page);
        }
    }
    // The second argument replaces the default size of 10 when the request names none.
    EXPECT_EQ(platform_server::requestedPage(json::object(), 1000)->size, 1000);
    // The offset counts the rows on the pages before: (3 - 1) * 20 = 40.
    EXPECT_EQ(platform_server::requestedPage({{"currPage", 3}, {"pageSize", 20}})->offset(), 40);
}

TEST(Paging, IntegerMembersAreWholeNumbersALongLongHolds) {
    // The edge lies at 2 to the power of 63: as a negative floating-point number it is the
    // smallest long long and is accepted, as a positive one it is one too large. The smallest
    // value is written as a subtraction because its digits alone don't fit a long long literal.
    struct Case {
        json value;
        std::optional<long long> read;
    } cases[] = {
        {42, 42},
        {-7, -7},
        {"123", 123},
        {"-5", -5},
        {9223372036854775807LL, 9223372036854775807LL},
        {9223372036854775808ULL, std::nullopt},
        {-9.223372036854775808e18, -9223372036854775807LL - 1},
        {9.223372036854775808e18, std::nullopt},
        {1e300, std::nullopt},
        {3.5, std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // Texts must be numbers to the last character, so 12a and the empty text give nothing, and
        // true isn't taken for 1.
        EXPECT_EQ(platform_server::integerMember({{"n", c.value}}, "n"), c.read);
    }
}

}  // namespace
