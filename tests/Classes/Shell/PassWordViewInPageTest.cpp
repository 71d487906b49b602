/*
 * Tests the password screen on pages of the sample app. lockPage() rewrites a page's JSON file,
 * navigation then loads that page, and cover() looks for the PassWordView on top of it. The
 * password is read when a page is loaded, so a test locks the page first and opens it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Classes/Shell/NavHistoryView.h"
#include "Classes/Shell/PassWordView.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/Shell/SampleAppPageTest.h"

namespace shell_test {
namespace {

class PassWordViewInPageTest : public SampleAppPageTest {
protected:
    // Gives a page of the sample app an access password.
    void lockPage(const std::string& id, const std::string& password) {
        const fs::path file = fs::path(clientDir()) / ("page_" + id + ".json");
        std::stringstream text;
        // The temporary file stream closes at the end of this statement, before the same file is
        // written again below.
        text << std::ifstream(file).rdbuf();
        static const std::regex field(R"("data_password": "[^"]*")");
        // The password becomes part of a regex replacement text and of a JSON string, so it must
        // not contain a dollar sign, quote or backslash. An empty one takes the lock off again.
        const std::string json =
            std::regex_replace(text.str(), field, R"("data_password": ")" + password + "\"");
        // Catches a page file whose field does not match the pattern. A failure here ends only
        // lockPage(), not the calling test.
        ASSERT_NE(json.find(password + "\""), std::string::npos);
        writeClientFile("page_" + id + ".json", json);
    }
    // Searches the direct subviews of the visible page. Null means that the page is not covered or
    // that no page is showing.
    std::shared_ptr<PassWordView> cover() {
        auto page = visiblePage();
        if (!page) return nullptr;
        for (const auto& view : page->sView()->subviews()) {
            if (auto found = std::dynamic_pointer_cast<PassWordView>(view)) return found;
        }
        return nullptr;
    }
};

TEST_F(PassWordViewInPageTest, OnlyAFourCharacterPasswordCoversThePage) {
    struct Case {
        std::string password;
        bool covered;
    };
    // Length counts characters, not bytes: the last password has four characters but takes 12
    // bytes in UTF-8.
    for (const Case& c :
         {Case{"2580", true}, Case{"258", false}, Case{"25801", false}, Case{"密码四字", true}}) {
        lockPage("1102", c.password);
        ASSERT_TRUE(ui::EventInjector().tapText("相册 Gallery"));
        ASSERT_EQ(visiblePageId(), "1102");
        auto view = cover();
        EXPECT_EQ(view != nullptr, c.covered) << c.password;
        if (view) {
            EXPECT_EQ(view->passWord(), c.password);
            EXPECT_EQ(visiblePage()->sView()->subviews().back(), view) << "above everything";
        }
        // Returns to page 1002 and removes the password, so the next round starts from the same
        // place.
        root->loadMainView("", "3", visiblePage());
        ASSERT_EQ(visiblePageId(), "1002");
        lockPage("1102", "");
    }
}

TEST_F(PassWordViewInPageTest, BackLeavesTheLockedPageAndTheRightPasswordUnlocksIt) {
    lockPage("1102", "2580");
    ASSERT_TRUE(ui::EventInjector().tapText("相册 Gallery"));
    ASSERT_TRUE(cover());
    ASSERT_TRUE(cover()->backButton());
    EXPECT_FALSE(ui::EventInjector().tapView(visiblePage()->navHistoryView->navBackBtn()))
        << "the top bar lies under the password screen";
    ASSERT_TRUE(ui::EventInjector().tapView(cover()->backButton()));
    EXPECT_EQ(visiblePageId(), "1002");
    EXPECT_FALSE(ui::EventInjector().findText("访问密码"));

    ASSERT_TRUE(ui::EventInjector().tapText("相册 Gallery"));
    ASSERT_TRUE(cover());
    // No tap on the entry field is needed before typing. The wait outlasts the 0.4 s slide, after
    // which the page gets taps again.
    ASSERT_TRUE(ui::EventInjector().typeText("2580"));
    advance(0.5);
    ASSERT_TRUE(ui::EventInjector().tapView(visiblePage()->navHistoryView->navBackBtn()))
        << "the page is usable once unlocked";
    EXPECT_EQ(visiblePageId(), "1002");
}

TEST_F(PassWordViewInPageTest, TheMainPageHasNoBackButton) {
    lockPage("1002", "2580");
    // Loads the main page afresh so that the password just written takes effect.
    root->loadMainView("1002", "0", visiblePage());
    ASSERT_TRUE(cover());
    EXPECT_FALSE(cover()->backButton());
}

}  // namespace
}  // namespace shell_test
