// The shell's screens left while their slow work runs on workers, against the stand-in platform
// server.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "tests/Classes/Shell/ChecksTestSupport.h"

namespace shell_test {
namespace {

class ScreensLeftDuringTheirWorkTest : public ServerShellTest {
protected:
    void SetUp() override {
        ServerShellTest::SetUp();
        auto& state = AppState::shared();
        state.clientResourcesDir = (ns::Sandbox::documents() / "10001").string();
        state.unqueSN = "SN42";
        fs::create_directories(state.clientResourcesDir);
        std::ofstream(server.filesDir() / "page_9001.json") << R"({"new":"page"})";
        const ns::Value list(
            ns::Dictionary{{"item", ns::Array{ns::Value(server.baseUrl() + "page_9001.json")}}});
        ASSERT_TRUE(ns::PropertyList::writeToFile(list, fs::path(state.clientResourcesDir) / "SN42.txt"));
    }
    void TearDown() override {
        server.releaseHeld();
        loop().joinWorkers();
        ServerShellTest::TearDown();
    }

    // The same for a GET of the path (with any query).
    bool runUntilRequested(const std::string& path) {
        return runUntilServer([&] {
            for (const auto& r : server.lastRequests())
                if (r.method == "GET" && r.target.rfind(path, 0) == 0) return true;
            return false;
        });
    }
};

// A controller let go while its update downloads is not kept by the download, and the update's end
// shows nothing.
TEST_F(ScreensLeftDuringTheirWorkTest, AControllerLetGoDuringItsUpdateIsNotKeptByTheDownload) {
    server.setFault("files", "/page_9001.json", {platform_server::Fault::Kind::Hold, 0});
    auto root = std::make_shared<RootController>();
    root->createUpdateThread();
    ASSERT_TRUE(runUntilRequested("/page_9001.json"));
    std::weak_ptr<RootController> weak = root;
    root.reset();
    loop().drain();
    EXPECT_TRUE(weak.expired()) << "no worker keeps the controller";
    server.releaseHeld();
    loop().joinWorkers();
    advance(0.5);
    EXPECT_FALSE(ui::Application::shared().visibleAlert());
    EXPECT_FALSE(fs::exists(fs::path(AppState::shared().clientResourcesDir) / "page_9001.json"))
        << "nothing is moved in";
}

// A page left while its click report to the recommendation wall is on its way is not kept by it.
TEST_F(ScreensLeftDuringTheirWorkTest, APageLeftDuringItsClickReportIsNotKeptByIt) {
    server.setFault("ad.ws", "index", {platform_server::Fault::Kind::Hold, 0});
    auto page = std::make_shared<MainController>();
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    page->recommendBtn(*button);
    ASSERT_TRUE(runUntilServer([&] { return callCount("index") == 1; }));
    std::weak_ptr<MainController> weak = page;
    page->dismissViewController(false);
    page.reset();
    loop().drain();
    EXPECT_TRUE(weak.expired()) << "no worker keeps the page";
}

}  // namespace
}  // namespace shell_test
