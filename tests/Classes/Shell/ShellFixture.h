#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/NavigationController.h"
#include "tests/support/TestSupport.h"

namespace shell_test {

namespace fs = std::filesystem;

// A client in a temporary home with its own application package, on the manual clock; a plain
// screen stands in for the preview client's sign-in screen.
class ShellTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path home() const { return dir_.path() / "home"; }
    fs::path package() const { return dir_.path() / "package"; }
    // The package as the program carries it: appId.plist and the sample built app at its top level.
    void packSampleApp();
    // A package file (created with its folders).
    void writePackageFile(const std::string& name, const std::string& text);
    void writeAppId(const std::string& appId, const std::string& updateTime);

    // Start-up with a fresh window.
    void launch(const ns::Value& options = ns::Value());
    // The preview client's part of the root stack: the app list and the loading screen above the
    // sign-in screen, so that the app's controller lands at position 3.
    void pushPreviewScreens();
    // Opens the delegate's app and waits until its first page is on screen.
    std::shared_ptr<RootController> openApp();

    std::shared_ptr<ui::NavigationController> rootStack() const;
    // The page on screen: the top of the root stack, or of the selected tab.
    std::shared_ptr<MainController> visiblePage() const;
    std::string visiblePageId() const;
    std::string clientDir() const;

    // The preview client's sign-in screen that the application starts on: a plain screen here.
    std::shared_ptr<ui::ViewController> signInScreen;
    std::shared_ptr<ui::ViewController> appList;
    std::shared_ptr<ui::ViewController> loadingScreen;

private:
    testing_support::TempDir dir_;
};

// The JSON text of a page file with items.
std::string pageFile(const std::string& id, const std::string& items, const std::string& tabBarId = "",
                     const std::string& topBarId = "");
// A button item linking to a page.
std::string buttonItem(double x, double y, double w, double h, const std::string& text,
                       const std::string& page, const std::string& type = "0");

}  // namespace shell_test
