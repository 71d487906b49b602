/*
 * Sets up a client in temporary folders for the shell's tests, starts it, and reads back what is
 * on its screen. SetUp points the sandbox and the main bundle at those folders and replaces the
 * shared application and delegate, so package files are written after SetUp and before launch.
 * After launch, openApp serves the loop until a page appears, and the page is found by walking
 * down from the navigation controller held in AppState. The free functions at the end build page
 * JSON for tests that make their own pages.
 */
#include "tests/Classes/Shell/ShellFixture.h"

#include <fstream>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/LumoraMain.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/View.h"

namespace shell_test {

void ShellTest::SetUp() {
    ManualClockTest::SetUp();
    ASSERT_TRUE(ns::Sandbox::setHome(home()));
    fs::create_directories(package());
    ns::Bundle::mainBundle().setResourcePath(package());
    ui::Application::resetShared();
    LumoraAppDelegate::resetShared();
    ServiceSettings::set({});
    ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
    // The maker keeps the screen it hands out in signInScreen, so a test can compare it with the
    // bottom of the root stack. It captures this fixture, which is why TearDown replaces it with
    // nullptr.
    ScreenDirectory::install(screens::preview::signIn, [this] {
        signInScreen = std::make_shared<ui::ViewController>();
        return signInScreen;
    });
}

void ShellTest::TearDown() {
    ManualClockTest::TearDown();
    ScreenDirectory::install(screens::preview::signIn, nullptr);
    LumoraAppDelegate::resetShared();
    ui::Application::resetShared();
    ns::Bundle::mainBundle().setResourcePath({});
}

void ShellTest::packSampleApp() {
    const fs::path resources = testing_support::sourceDir() / "Resources";
    fs::copy(resources / "appId.plist", package() / "appId.plist", fs::copy_options::overwrite_existing);
    // Copying a folder onto an existing one copies its contents, so the built app's files land at
    // the top level of the package, beside appId.plist.
    fs::copy(resources / "BuiltApp", package(),
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

void ShellTest::writePackageFile(const std::string& name, const std::string& text) {
    // The name may hold folders, as in "a/b.json", and the stream would not create them itself.
    fs::create_directories((package() / name).parent_path());
    std::ofstream(package() / name, std::ios::binary) << text;
}

void ShellTest::writeAppId(const std::string& appId, const std::string& updateTime) {
    // Both values go into the XML unescaped, so they must not hold & or <. An empty updateTime
    // still writes its key, with an empty string.
    writePackageFile("appId.plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                     "<key>CLIENTAPPID</key><string>" +
                         appId + "</string><key>CLIENTUPDATETIME</key><string>" + updateTime +
                         "</string></dict></plist>\n");
}

void ShellTest::launch(const ns::Value& options) {
    // A failed ASSERT leaves only this helper; the calling test goes on running.
    ASSERT_TRUE(LumoraMain::launch(options));
}

void ShellTest::pushPreviewScreens() {
    appList = std::make_shared<ui::ViewController>();
    loadingScreen = std::make_shared<ui::ViewController>();
    // The root stack exists only after launch. With the sign-in screen at index 0, these two take
    // 1 and 2, and the next push lands at 3.
    rootStack()->pushViewController(appList, false);
    rootStack()->pushViewController(loadingScreen, false);
    LumoraAppDelegate::shared().previewListView = appList;
}

std::shared_ptr<RootController> ShellTest::openApp() {
    auto root = LumoraMain::openApp();
    // ASSERT cannot be used in a function that returns a value, so a timeout is recorded and the
    // controller is returned all the same.
    EXPECT_TRUE(runUntil([&] { return visiblePage() != nullptr; })) << "no page came on screen";
    return root;
}

std::shared_ptr<ui::NavigationController> ShellTest::rootStack() const {
    return AppState::shared().navigationController;
}

std::shared_ptr<MainController> ShellTest::visiblePage() const {
    auto top = rootStack() ? rootStack()->topViewController() : nullptr;
    // The tab bar is looked at before the navigation controller because a selected tab can itself
    // be a navigation stack. A null at any step passes through the casts and comes out as null.
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(top))
        top = tabs->selectedViewController();
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(top)) top = nav->topViewController();
    return std::dynamic_pointer_cast<MainController>(top);
}

std::string ShellTest::visiblePageId() const {
    auto page = visiblePage();
    // Empty both when no page is showing and when the page has no pageInfo.
    return page && page->pageInfo ? page->pageInfo->pageId : std::string();
}

std::string ShellTest::clientDir() const {
    return AppState::shared().clientResourcesDir;
}

std::string pageFile(const std::string& id, const std::string& items, const std::string& tabBarId,
                     const std::string& topBarId) {
    // The flags follow from the ids: with tabBarId "3001" and no topBarId, style_bFlag is "1" and
    // style_tFlag is "0". The items text goes between the brackets as it is, so several items need
    // commas between them.
    return "{\"sys_pageID\":\"" + id + "\",\"style_tFlag\":\"" + (topBarId.empty() ? "0" : "1") +
           "\",\"style_tNavID\":\"" + topBarId + "\",\"style_bFlag\":\"" + (tabBarId.empty() ? "0" : "1") +
           "\",\"style_bNavID\":\"" + tabBarId +
           "\",\"style_bgType\":\"1\",\"style_bgColor\":\"FFFFFF\",\"item\":[" + items + "]}";
}

std::string buttonItem(double x, double y, double w, double h, const std::string& text,
                       const std::string& page, const std::string& type) {
    // Numbers are written as quoted whole numbers with the fraction cut off: 22.5 becomes "22".
    auto n = [](double v) { return "\"" + std::to_string(static_cast<int>(v)) + "\""; };
    return "{\"sys_x\":" + n(x) + ",\"sys_y\":" + n(y) + ",\"sys_w\":" + n(w) + ",\"sys_h\":" + n(h) +
           ",\"sys_moduleType\":\"1\",\"style_bgType\":\"1\",\"style_bgColor\":\"336699\",\"style_bgAlpha\":"
           "\"100\","
           "\"data_text\":\"" +
           text + "\",\"style_textSize\":\"14\",\"nFlag\":\"1\",\"nPageId\":\"" + page +
           "\",\"nPageType\":\"" + type + "\"}";
}

}  // namespace shell_test
