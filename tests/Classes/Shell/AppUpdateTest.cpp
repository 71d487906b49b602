/*
 * Runs the in-app update from its list file to the closing alert. The list in the client directory
 * names web addresses; a worker downloads them, and only when all have arrived are they moved in
 * and the update time saved. The fixture serves the files, writes the list and waits for the
 * worker, while the tests compare files, saved time, sheet, timer and alert. Success lets the user
 * enter the app again; a failure leaves the old files as they were.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/AlertController.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ProgressView.h"
#include "Platform/UIKit/Window.h"
#include "PlatformServer/Server.h"
#include "tests/Classes/Shell/SampleAppPageTest.h"

namespace shell_test {
namespace {

// The in-app update of the open sample app against the local platform server.
class AppUpdateTest : public SampleAppPageTest {
protected:
    // The base set-up has to run first, because root and the client directory are used below.
    void SetUp() override {
        SampleAppPageTest::SetUp();
        ASSERT_TRUE(server.start()) << server.error();
        std::ofstream(server.filesDir() / "page_9001.json") << "{\"new\":\"page\"}";
        std::ofstream(server.filesDir() / "extra.txt") << "extra";
        state().systemVersion = 9;
        // The identifier decides the name of the list file, so writeList() has to write SN42.txt.
        state().unqueSN = "SN42";
        // This is the time a successful update is expected to save; after a failure nothing may be
        // saved.
        root->upEndTime = "2026-12-17 10:00:00";
        // The old text differs from the served "extra", so a test can tell a replaced file from an
        // untouched one.
        writeClientFile("extra.txt", "old");
    }
    void TearDown() override {
        server.stop();
        SampleAppPageTest::TearDown();
    }
    void writeList(const std::vector<std::string>& urls) {
        // The list is a property list: a dictionary whose "item" key holds the addresses in
        // download order.
        ns::Array items;
        for (const auto& u : urls) items.push_back(ns::Value(u));
        ASSERT_TRUE(ns::PropertyList::writeToFile(ns::Value(ns::Dictionary{{"item", ns::Value(items)}}),
                                                  fs::path(clientDir()) / "SN42.txt"));
    }
    // The name is appended directly, so baseUrl() has to end with a slash.
    std::string url(const std::string& name) const { return server.baseUrl() + name; }
    // Runs the update until its worker has ended and the progress refresh has had its time.
    void runUpdate() {
        root->updateProgress();
        // From version 8 on, the progress bar sits in an alert controller's view; below that, the
        // older action sheet itself carries it. Tests set systemVersion before calling this to
        // choose the branch.
        if (state().systemVersion >= 8) {
            auto sheet = root->updateActionSheetController;
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->alertTitle(), "       更新数据中，请稍后......\n\n\n\n");
            EXPECT_EQ(root->progressBar->superview(), sheet->view());
        } else {
            auto sheet = root->updateActionSheet;
            ASSERT_TRUE(sheet);
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_EQ(sheet->shownInView().get(), static_cast<ui::View*>(state().window.get()));
            EXPECT_EQ(root->progressBar->superview().get(), static_cast<ui::View*>(sheet.get()));
        }
        EXPECT_EQ(root->progressLabel->text(), "请稍候......");
        advance(1.0);
        // The join has to come before the last advance. Otherwise the checks could run before the
        // worker's results had reached the screen.
        ns::RunLoop::main().joinWorkers();
        advance(0.5);
    }
    // The key joins the client's date and flag: "20150101" and "10001" give
    // "update_time_20150101_10001". A missing entry becomes "(none)", so that absence can be
    // compared as text too.
    std::string savedUpdateTime() const {
        auto v = ns::UserDefaults::standardUserDefaults().stringForKey(
            "update_time_" + AppState::shared().clientUpDateTime + "_" + AppState::shared().myCilentFlag);
        return v.value_or("(none)");
    }
    std::string visibleAlertTitle() const {
        auto alert = ui::Application::shared().visibleAlert();
        return alert ? alert->alertTitle() : "(none)";
    }
    // A missing file reads as an empty text, so absence has to be checked with fs::exists instead.
    std::string fileText(const std::string& name) const {
        std::ifstream in(fs::path(clientDir()) / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    platform_server::Server server;
};

TEST_F(AppUpdateTest, DownloadsTheListedFilesMovesThemInAndSavesTheUpdateTime) {
    // The line end after the first address must not become part of the address or the file name.
    writeList({url("page_9001.json") + "\r\n", url("extra.txt")});
    runUpdate();
    EXPECT_EQ(fileText("page_9001.json"), "{\"new\":\"page\"}");
    EXPECT_EQ(fileText("extra.txt"), "extra") << "replaces the old file";
    EXPECT_TRUE(fs::is_empty(fs::path(clientDir()) / "Temp"));
    EXPECT_EQ(savedUpdateTime(), "2026-12-17 10:00:00");
    EXPECT_DOUBLE_EQ(root->progressNum, 1.0);
    EXPECT_EQ(root->progressLabel->text(), "100%");
    EXPECT_DOUBLE_EQ(root->progressBar->progress(), 1.0);
    EXPECT_FALSE(root->activityIndicator->isAnimating());
    EXPECT_FALSE(root->updateActionSheetController->presentingViewController()) << "the sheet is gone";
    EXPECT_FALSE(root->updateProgressTimer());

    ASSERT_EQ(visibleAlertTitle(), "内容更新成功！");
    auto before = visiblePage();
    ASSERT_TRUE(ui::Application::shared().visibleAlert()->chooseButton("确 定"));
    advance(3.0);
    EXPECT_NE(visiblePage(), before) << "the app is entered again";
}

TEST_F(AppUpdateTest, TheSecondButtonOfAnAlertTaggedOneStartsTheUpdate) {
    writeList({url("extra.txt")});
    // Button 0 has to be tried first: it must leave the sheet controller unset, and nothing in the
    // loop clears it once button 1 has started the update.
    for (long button : {0L, 1L}) {
        auto alert = ui::AlertView::create("", "", root, "取消", {"更新"});
        alert->setTag(1);
        alert->show();
        ASSERT_TRUE(alert->chooseButton(static_cast<size_t>(button)));
        loop().drain();
        EXPECT_TRUE(alert->isHidden());
        EXPECT_EQ(root->updateActionSheetController != nullptr, button == 1) << button;
    }
    // The waiting steps of runUpdate() are repeated here because that helper would start a second
    // update itself.
    advance(1.0);
    ns::RunLoop::main().joinWorkers();
    advance(0.5);
    EXPECT_EQ(fileText("extra.txt"), "extra");
    EXPECT_EQ(visibleAlertTitle(), "内容更新成功！");
}

TEST_F(AppUpdateTest, AFailureOrABadEntryStopsTheUpdateAndItsProgressTimer) {
    struct Case {
        std::vector<std::string> urls;
        const char* what;
    } cases[] = {
        {{url("extra.txt"), url("missing.json")}, "a file the server lacks"},
        {{url("extra.txt"), "ftp://127.0.0.1/page_9001.json", url("page_9001.json")},
         "an entry that is no web address"},
        {{url("extra.txt"), ""}, "an empty entry"},
        {{}, "no list at all"},
    };
    for (const auto& c : cases) {
        // Clears the list and the downloads of the case before. Without this, "no list at all"
        // would find the previous list.
        fs::remove(fs::path(clientDir()) / "SN42.txt");
        fs::remove_all(fs::path(clientDir()) / "Temp");
        if (!c.urls.empty()) writeList(c.urls);
        runUpdate();
        EXPECT_EQ(visibleAlertTitle(), "更新数据失败,请检查配置！") << c.what;
        EXPECT_FALSE(root->updateProgressTimer()) << c.what;
        EXPECT_FALSE(root->activityIndicator->isAnimating()) << c.what;
        EXPECT_FALSE(root->updateActionSheetController->presentingViewController()) << c.what;
        advance(1.0);
        EXPECT_FALSE(root->updateProgressTimer()) << c.what << ": the refresh stays stopped";
        EXPECT_EQ(savedUpdateTime(), "(none)") << c.what;
        EXPECT_EQ(fileText("extra.txt"), "old") << c.what << ": nothing is moved in";
        EXPECT_FALSE(fs::exists(fs::path(clientDir()) / "page_9001.json")) << c.what;
        // Closes the alert so that the next case cannot mistake it for its own.
        ASSERT_TRUE(ui::Application::shared().visibleAlert()->chooseButton("确 定"));
        advance(0.5);
    }
}

TEST_F(AppUpdateTest, BeforeSystemVersionEightTheSheetAndAlertsAreTheOlderKinds) {
    state().systemVersion = 7;
    writeList({url("extra.txt")});
    runUpdate();
    EXPECT_EQ(fileText("extra.txt"), "extra");
    EXPECT_FALSE(root->updateActionSheet->isVisible());
    auto done = std::dynamic_pointer_cast<CustomAlertView>(ui::Application::shared().visibleAlert());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->alertTitle(), "内容更新成功！");
    EXPECT_EQ(done->tag(), 2) << "the screen's alert handler enters the app again";
    // The first alert has to be closed, or the check after the second run could still see it.
    ASSERT_TRUE(done->chooseButton("确 定"));

    writeList({url("missing.json")});
    runUpdate();
    EXPECT_EQ(visibleAlertTitle(), "更新数据失败,请检查配置！");
    EXPECT_FALSE(root->updateActionSheet->isVisible());
    EXPECT_FALSE(root->updateProgressTimer());
}

// An empty identifier and the text "(null)", which Objective-C formatting makes of a nil string,
// share one fallback name.
TEST(AppUpdateListName, NamedAfterTheDeviceIdentifier) {
    EXPECT_EQ(RootController::updateListName("ABC"), "ABC.txt");
    EXPECT_EQ(RootController::updateListName(""), "999999999999999.txt");
    EXPECT_EQ(RootController::updateListName("(null)"), "999999999999999.txt");
}

}  // namespace
}  // namespace shell_test
