/*
 * Checks the directory through which code opens a screen, or runs an action, by a typed entry
 * without knowing its implementation. install puts a function under an entry, open calls it with
 * the entry's arguments, and a Replacement swaps it for the length of a scope. The functions are
 * kept in static state shared by the whole program, so the fixture has to take its own out again
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ShareFunction/ScreenDirectory.h"
#include "Platform/UIKit/ViewController.h"

namespace {

class TitledScreen : public ui::ViewController {
public:
    explicit TitledScreen(std::string title) { setTitle(std::move(title)); }
};

inline constexpr Screen<const std::string&> detail{"test.detail"};
// An entry is a name plus a signature: detail takes a text, plain takes nothing, and action
// returns no screen.
inline constexpr Screen<> plain{"test.plain"};
inline constexpr DirectoryEntry<void(int)> action{"test.action"};

class ScreenDirectoryTest : public ::testing::Test {
protected:
    // Installing nullptr empties an entry. Otherwise a function capturing a test's locals would
    // stay behind for the next test, after those locals are gone.
    void TearDown() override {
        ScreenDirectory::install(detail, nullptr);
        ScreenDirectory::install(plain, nullptr);
        ScreenDirectory::install(action, nullptr);
    }
};

TEST_F(ScreenDirectoryTest, OpensWhatIsInstalledWithItsArguments) {
    EXPECT_FALSE(ScreenDirectory::installed(detail));
    EXPECT_EQ(ScreenDirectory::open(detail, "p1"), nullptr) << "nothing installed: no screen";

    ScreenDirectory::install(detail,
                             [](const std::string& id) { return std::make_shared<TitledScreen>(id); });
    EXPECT_TRUE(ScreenDirectory::installed(detail));
    EXPECT_FALSE(ScreenDirectory::installed(plain)) << "entries are apart";
    auto screen = ScreenDirectory::open(detail, "p1");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "p1");
    EXPECT_NE(ScreenDirectory::open(detail, "p1"), screen) << "a new screen each time";

    std::vector<int> done;
    // With nothing installed an action is silently skipped, so done holds only the 2.
    ScreenDirectory::open(action, 1);
    ScreenDirectory::install(action, [&](int n) { done.push_back(n); });
    ScreenDirectory::open(action, 2);
    EXPECT_EQ(done, std::vector<int>{2});
}

TEST_F(ScreenDirectoryTest, ReplacementsStackAndGiveTheEarlierFunctionBack) {
    ScreenDirectory::install(plain, [] { return std::make_shared<TitledScreen>("real"); });
    {
        ScreenDirectory::Replacement outer(plain, [] { return std::make_shared<TitledScreen>("outer"); });
        EXPECT_EQ(ScreenDirectory::open(plain)->title(), "outer");
        {
            // A null replacement makes the entry behave as not installed instead of falling
            // through to outer; leaving the scope brings outer back.
            ScreenDirectory::Replacement inner(plain, nullptr);
            EXPECT_EQ(ScreenDirectory::open(plain), nullptr);
        }
        EXPECT_EQ(ScreenDirectory::open(plain)->title(), "outer");
    }
    EXPECT_EQ(ScreenDirectory::open(plain)->title(), "real");

    {
        ScreenDirectory::Replacement recording(
            detail, [](const std::string& id) { return std::make_shared<TitledScreen>("recorded " + id); });
        EXPECT_EQ(ScreenDirectory::open(detail, "p2")->title(), "recorded p2");
    }
    EXPECT_FALSE(ScreenDirectory::installed(detail)) << "nothing was installed before";
}

TEST_F(ScreenDirectoryTest, AFunctionMayInstallAnotherForItsEntryWhileItRuns) {
    std::vector<std::string> calls;
    ScreenDirectory::install(plain, [&] {
        calls.push_back("first");
        // This replaces the very function that is running. The running one must stay alive to its
        // end, so the first open still returns "first" and only the next one reaches the new
        // function.
        ScreenDirectory::install(plain, [&] {
            calls.push_back("second");
            return std::make_shared<TitledScreen>("second");
        });
        return std::make_shared<TitledScreen>("first");
    });
    EXPECT_EQ(ScreenDirectory::open(plain)->title(), "first");
    EXPECT_EQ(ScreenDirectory::open(plain)->title(), "second");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(ScreenDirectoryDeathTest, OneNameWithTwoSignaturesStopsTheProgram) {
    static constexpr Screen<int> clash{"test.detail"};
    // Uses the name with its text signature first, so that the int signature is the second one and
    // stops the program.
    ScreenDirectory::installed(detail);
    EXPECT_DEATH(ScreenDirectory::installed(clash), "\"test.detail\" is declared with two signatures");
}

}  // namespace
