/*
 * Checks PublicMethod's relative time texts, its array files in the client resource folder and its
 * folder size, along with the similar StringInterval. The time tests run on a manual clock, so
 * ages are exact to the second. The file tests use a temporary folder that AppState names as the
 * client resource directory.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/StringInterval.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/support/TestSupport.h"

namespace {

class PublicMethodTimeTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the epoch and the advance below act on the manual clock.
        ManualClockTest::SetUp();
        ns::Date::setManualEpochBase(1420070400);  // 2015-01-01 00:00:00 UTC
        advance(12345);
    }
    // A negative argument gives a date in the future.
    ns::Date ago(double seconds) { return ns::Date::now().addingTimeInterval(-seconds); }
};

TEST_F(PublicMethodTimeTest, ShowTimeTable) {
    // The age is cut to whole minutes toward zero, and then to the largest unit. A year is 365
    // days, so one minute less is 364 days. That is also why -59 seconds still reads as just now,
    // while -60 is minute -1 and gives an empty text.
    const double minute = 60, day = 1440 * minute, year = 525600 * minute;
    const std::pair<double, const char*> cases[] = {
        {0, "刚刚"},       {59, "刚刚"},
        {60, "1分钟前"},   {3599, "59分钟前"},
        {3600, "1小时前"}, {1439 * minute, "23小时前"},
        {day, "1天前"},    {year - minute, "364天前"},
        {year, "1年前"},   {3 * year + day, "3年前"},
        {-59, "刚刚"},     {-60, ""},
        {-2 * minute, ""},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(PublicMethod::getShowTime(ago(seconds)), text) << seconds;

    // "Now" is the clock's: the same date reads older as time passes.
    ns::Date d = ago(0);
    advance(2 * 3600);
    EXPECT_EQ(PublicMethod::getShowTime(d), "2小时前");
}

TEST_F(PublicMethodTimeTest, IntervalSinceNowOfATimeText) {
    ns::DateFormatter f("yyyy-MM-dd HH:mm:ss");
    // Unlike getShowTime, this has no "just now" and no years, and exactly 86400 seconds still
    // counts as 24 hours; the day begins one second later.
    const std::pair<double, const char*> cases[] = {
        {0, "0分钟前"},      {59 * 60 + 59, "59分钟前"}, {3600, "1小时前"},
        {86400, "24小时前"}, {86401, "1天前"},           {10 * 86400 + 5, "10天前"},
    };
    for (auto [seconds, text] : cases) {
        EXPECT_EQ(StringInterval::intervalSinceNow(f.stringFromDate(ago(seconds))), text) << seconds;
    }
    EXPECT_EQ(StringInterval::intervalSinceNow("yesterday"), "");
}

class PublicMethodFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::reset();
        AppState::shared().clientResourcesDir = dir_.path().string();
    }
    void TearDown() override { AppState::reset(); }
    testing_support::TempDir dir_;
};

TEST_F(PublicMethodFilesTest, ArrayFilesOfTheClientResourceDirectory) {
    EXPECT_FALSE(PublicMethod::readClientDocumentsFile("Tieba_TopicHistoryFile.plist").has_value());

    // A nested dictionary, non-ASCII text and the characters & and <, which have a meaning in XML,
    // all have to come back unchanged.
    ns::Array history{ns::Value(ns::Dictionary{{"id", "7"}, {"title", "第一帖 & <b>"}}), ns::Value("two")};
    PublicMethod::writeClientDocumentsFile(history, "Tieba_TopicHistoryFile.plist");
    auto back = PublicMethod::readClientDocumentsFile("Tieba_TopicHistoryFile.plist");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, history);

    // An empty array is an array, not nothing; a file holding a dictionary reads as nothing.
    PublicMethod::writeClientDocumentsFile({}, "empty.plist");
    auto empty = PublicMethod::readClientDocumentsFile("empty.plist");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    // A valid property list, so the read fails on the type of its top level and not on its syntax.
    ASSERT_TRUE(ns::FileManager::writeFileAtomically(dir_.path() / "dict.plist",
                                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
                                                     "version=\"1.0\"><dict><key>a</key><string>b</string>"
                                                     "</dict></plist>\n"));
    EXPECT_FALSE(PublicMethod::readClientDocumentsFile("dict.plist").has_value());

    // A write that cannot be done (a null inside) leaves the old file as it was.
    PublicMethod::writeClientDocumentsFile({ns::Value::null()}, "Tieba_TopicHistoryFile.plist");
    EXPECT_EQ(PublicMethod::readClientDocumentsFile("Tieba_TopicHistoryFile.plist"), history);
}

TEST(PublicMethodFolderSize, SumsFilesRecursivelyInMegabytes) {
    testing_support::TempDir dir;
    EXPECT_EQ(PublicMethod::fileSizeForDir(dir.path().string()), 0.0f);
    EXPECT_EQ(PublicMethod::fileSizeForDir((dir.path() / "missing").string()), 0.0f);
    std::filesystem::create_directories(dir.path() / "a" / "b");
    // Each stream is a temporary that closes at the end of its statement, so the bytes are written
    // before the folder is measured. A megabyte is 1024 x 1024 bytes: 0.5 + 1 = 1.5, with the
    // second file two folders down.
    std::ofstream(dir.path() / "one") << std::string(512 * 1024, 'x');
    std::ofstream(dir.path() / "a" / "b" / "two") << std::string(1024 * 1024, 'y');
    EXPECT_FLOAT_EQ(PublicMethod::fileSizeForDir(dir.path().string()), 1.5f);
}

}  // namespace
