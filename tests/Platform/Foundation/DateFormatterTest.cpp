/*
 * Checks the clock behind dates and the patterns that turn dates into text and back. The fixture
 * fixes both things the results depend on: the time zone becomes UTC+8, and the manual clock is
 * set to start at a known moment. Time then moves only through advance, which allows exact
 * comparisons. Teardown puts the zone back and resets the clock base, since both are shared by the
 * whole process.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "tests/support/TestSupport.h"

using ns::Date;
using ns::DateFormatter;

namespace {

// 2015-03-01 00:05:09 UTC, which is 08:05:09 in the test's time zone (UTC+8).
constexpr double kMoment = 1425168309;

class DateFormatterTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        const char* tz = std::getenv("TZ");
        // Copied into a string, because the pointer from getenv may no longer hold after setenv.
        // An empty optional records that TZ was not set at all, which is different from being set
        // to an empty text.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        // POSIX counts zones westward, so the minus sign means eight hours ahead of UTC.
        setenv("TZ", "CST-8", 1);
        tzset();
        // The loop's current time is taken off, so that base plus loop time gives exactly kMoment
        // whatever the loop starts at.
        Date::setManualEpochBase(kMoment - loop().now());
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Date::setManualEpochBase(0);
        ManualClockTest::TearDown();
    }
    std::optional<std::string> savedTz_;
};

TEST_F(DateFormatterTest, NowFollowsTheManualClock) {
    EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970(), kMoment);
    advance(90.5);
    EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970(), kMoment + 90.5);
    EXPECT_DOUBLE_EQ(Date::sinceNow(10).timeIntervalSinceNow(), 10);
    EXPECT_DOUBLE_EQ(Date(kMoment).timeIntervalSinceNow(), -90.5);
    EXPECT_GT(Date::distantFuture(), Date::sinceNow(100.0 * 365 * 86400));
}

TEST_F(DateFormatterTest, WritesAndReadsTheClientsPatternsInLocalTime) {
    // Fields absent from a pattern read as their 1970-01-01 00:00:00 values, in local time. So
    // "08:05" is 00:05 UTC on the first day, 300 seconds, and a pattern without seconds loses the
    // 9 of kMoment.
    struct Case {
        const char* pattern;
        const char* text;
        double readsAs;  // what the text reads back as
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2015-03-01 08:05:09", kMoment},
        {"MM-dd HH:mm:ss", "03-01 08:05:09", 5097600 + 309},  // in 1970
        {"yyyy-MM-dd", "2015-03-01", 1425168000 - 8 * 3600},
        {"HH:mm", "08:05", 300},
        {"yyyy/MM/dd HH:mm", "2015/03/01 08:05", kMoment - 9},
        {"yyyy-MM-dd HH:mm", "2015-03-01 08:05", kMoment - 9},
        {"MM/dd", "03/01", 5097600 - 8 * 3600},
    };
    for (const auto& c : cases) {
        DateFormatter formatter(c.pattern);
        EXPECT_EQ(formatter.stringFromDate(Date::now()), c.text) << c.pattern;
        const auto read = formatter.dateFromString(c.text);
        ASSERT_TRUE(read) << c.pattern;
        EXPECT_DOUBLE_EQ(read->timeIntervalSince1970(), c.readsAs) << c.pattern;
        EXPECT_EQ(formatter.stringFromDate(*read), c.text) << c.pattern;
    }

    advance(16 * 3600 - 310.25);  // 23:59:58.75 local, fractions are cut
    DateFormatter full("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(full.stringFromDate(Date::now()), "2015-03-01 23:59:58");
    advance(1.25);
    EXPECT_EQ(full.stringFromDate(Date::now()), "2015-03-02 00:00:00");
    // Single letters write no leading zeros, and yy keeps the last two digits of the year.
    EXPECT_EQ(DateFormatter("yy-M-d H:m:s").stringFromDate(Date::now()), "15-3-2 0:0:0");
}

TEST_F(DateFormatterTest, TextsThatDoNotFitThePatternDoNotRead) {
    DateFormatter full("yyyy-MM-dd HH:mm:ss");
    // The whole text has to match, trailing characters included, and the fields must form a real
    // date and time: February 29 fails in 2015, and February 30 fails even in the leap year 2016.
    const char* texts[] = {
        "",
        "2015-03-01",
        "2015-03-01 08:05:09 ",
        "2015-03-01 08:05:09x",
        "15-03-01 08:05:09",
        "2015-02-29 08:05:09",
        "2016-02-30 00:00:00",
        "2015-13-01 00:00:00",
        "2015-00-10 00:00:00",
        "2015-03-01 24:00:00",
        "2015-03-01 23:60:00",
        "2015/03/01 08:05:09",
        "(null)",
    };
    for (const char* text : texts) EXPECT_FALSE(full.dateFromString(text)) << text;
    EXPECT_TRUE(full.dateFromString("2016-02-29 23:59:59")) << "a leap day";
    EXPECT_TRUE(full.dateFromString("2015-3-1 8:5:9")) << "one-digit fields";
}

}  // namespace
