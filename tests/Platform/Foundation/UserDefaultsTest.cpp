/*
 * Checks that settings written to a property list file come back complete and with their types.
 * Values are stored through one UserDefaults and mostly read through a second one opened on the
 * same file, so that the file is tested and not just memory. Further tests cover refused values, a
 * damaged file, changes from four threads at once and a process killed while it writes. Each test
 * works in a temporary directory of its own.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/support/TestSupport.h"

using ns::UserDefaults;
using ns::Value;

namespace {

TEST(UserDefaultsTest, SettingsSurviveANewInstanceOnTheSameHome) {
    testing_support::TempDir home;
    ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
    // Asked for after setHome, because the home decides which file the standard settings use.
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.file(), home.path() / "Library/Preferences/UserDefaults.plist");

    const Value member = ns::Dictionary{{"userId", "1024"}, {"userName", "张三"}};
    EXPECT_TRUE(defaults.setObject(member, "userInfoDefaults"));
    EXPECT_TRUE(defaults.setBool(true, "preViewPushStatusUserDefaults7"));
    EXPECT_TRUE(defaults.setInteger(-12, "count"));
    EXPECT_TRUE(defaults.setObject("YES", "textFlag"));
    EXPECT_TRUE(defaults.setObject("gone", "temporary"));
    EXPECT_TRUE(defaults.removeObjectForKey("temporary"));
    EXPECT_TRUE(defaults.setObject(Value(), "count2"));  // a missing value only removes
    EXPECT_TRUE(defaults.synchronize());

    UserDefaults reopened(defaults.file());
    EXPECT_EQ(reopened.objectForKey("userInfoDefaults"), member);
    EXPECT_TRUE(reopened.boolForKey("preViewPushStatusUserDefaults7"));
    EXPECT_EQ(reopened.integerForKey("count"), -12);
    EXPECT_EQ(reopened.stringForKey("count"), "-12") << "a number reads as its text";
    EXPECT_EQ(reopened.stringForKey("preViewPushStatusUserDefaults7"), "1");
    EXPECT_TRUE(reopened.boolForKey("textFlag"));
    EXPECT_EQ(reopened.stringForKey("textFlag"), "YES");
    EXPECT_TRUE(reopened.objectForKey("temporary").isMissing());
    EXPECT_FALSE(reopened.stringForKey("userInfoDefaults")) << "a dictionary is no text";
    EXPECT_FALSE(reopened.boolForKey("absent"));
    // An absent key reads as false or 0, just like a stored false or 0; only objectForKey tells
    // them apart.
    EXPECT_EQ(reopened.integerForKey("absent"), 0);

    testing_support::TempDir otherHome;
    ASSERT_TRUE(ns::Sandbox::setHome(otherHome.path()));
    // The standard settings are fetched anew after the home has changed, and must not carry over
    // the count stored under the first home.
    EXPECT_TRUE(UserDefaults::standardUserDefaults().objectForKey("count").isMissing())
        << "a new home, new settings";
}

TEST(UserDefaultsTest, RefusedValuesChangeNothing) {
    testing_support::TempDir home;
    const auto file = home.path() / "prefs.plist";
    UserDefaults defaults(file);
    ASSERT_TRUE(defaults.setObject("kept", "key"));
    // A null is refused even when nested in a dictionary. The next call passes a text that ends in
    // the middle of a UTF-8 sequence. After both refusals the earlier value must remain in memory
    // and in the file.
    EXPECT_FALSE(defaults.setObject(ns::Dictionary{{"a", Value::null()}}, "key"));
    EXPECT_FALSE(defaults.setObject("\xC3", "key"));
    EXPECT_EQ(defaults.objectForKey("key"), Value("kept"));
    EXPECT_EQ(UserDefaults(file).objectForKey("key"), Value("kept"));
}

TEST(UserDefaultsTest, AnUnreadableFileStartsEmptyAndIsReplacedOnTheNextChange) {
    testing_support::TempDir home;
    const auto file = home.path() / "prefs.plist";
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before UserDefaults opens the file.
    std::ofstream(file) << "<plist><dict><key>half";
    UserDefaults defaults(file);
    EXPECT_TRUE(defaults.objectForKey("half").isMissing());
    EXPECT_TRUE(defaults.setBool(true, "fresh"));
    EXPECT_EQ(ns::PropertyList::readFile(file), Value(ns::Dictionary{{"fresh", true}}));
}

TEST(UserDefaultsTest, ConcurrentChangesAreAllKept) {
    testing_support::TempDir home;
    const auto file = home.path() / "prefs.plist";
    UserDefaults defaults(file);
    std::vector<std::thread> threads;
    // Four threads write 25 keys each, and no key is shared. All 100 must be in the file, so one
    // thread's save may not drop another's change.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                defaults.setInteger(i, "t" + std::to_string(t) + "_" + std::to_string(i));
        });
    }
    for (auto& th : threads) th.join();
    UserDefaults reopened(file);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 25; ++i) {
            const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
            EXPECT_EQ(reopened.integerForKey(key), i) << key;
            // An absent key also reads as 0, which would pass the comparison above for i = 0; this
            // check shows that the value was really stored.
            EXPECT_TRUE(reopened.objectForKey(key).isNumber()) << key;
        }
    }
}

TEST(UserDefaultsTest, AKillDuringChangesKeepsEveryChangeMadeBeforeIt) {
    testing_support::TempDir home;
    const auto file = home.path() / "prefs.plist";
    // The child uses this pipe to report that it has completed a hundred rounds.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Changes without end: after the hundredth the parent is told, and kills us mid-way.
        ::close(ready[0]);
        UserDefaults defaults(file);
        for (long long i = 1;; ++i) {
            defaults.setInteger(i, "count");
            // The length runs from 0 to 49 * 200 = 9800 bytes and starts over, so the file keeps
            // changing size and the kill can fall into writes of different lengths.
            defaults.setObject(std::string(static_cast<size_t>(i % 50) * 200, 'x'), "padding");
            // The byte is sent only after both changes of round 100 have returned, so the parent
            // may count on them. If it cannot be sent, _exit leaves without running the exit
            // handlers copied from the parent.
            if (i == 100 && ::write(ready[1], "!", 1) != 1) ::_exit(1);
        }
    }
    ::close(ready[1]);
    char said = 0;
    // The parent has closed its own copy of the writing end, so this returns 0 if the child dies
    // early, where it would otherwise block for good.
    const ssize_t heard = ::read(ready[0], &said, 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting here reaps the child and makes sure it no longer writes when the file is reopened.
    // The result of the read is checked only afterwards, so a failure there leaves no child
    // running.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(heard, 1);
    ASSERT_TRUE(WIFSIGNALED(status));

    UserDefaults reopened(file);
    // The kill lands at an unknown later round, so 100 is only the lower limit. The padding may be
    // empty but must still be a string.
    EXPECT_GE(reopened.integerForKey("count"), 100);
    EXPECT_TRUE(reopened.objectForKey("padding").isString());
}

}  // namespace
