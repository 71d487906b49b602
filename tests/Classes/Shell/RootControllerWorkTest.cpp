// The app controller's slow work on workers, against the stand-in platform server.
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Application.h"
#include "tests/Classes/Shell/ChecksTestSupport.h"

namespace shell_test {
namespace {

class RootControllerWorkTest : public ServerShellTest {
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

    // Serves the main loop until the server has had a GET of the path (with any query); the server
    // wakes nothing on the main thread, so it is looked at every hundredth of a second.
    bool runUntilRequested(const std::string& path) {
        auto requested = [&] {
            for (const auto& r : server.lastRequests())
                if (r.method == "GET" && r.target.rfind(path, 0) == 0) return true;
            return false;
        };
        for (int tries = 0; tries < 3000; ++tries)
            if (runUntil(requested, 0.01)) return true;
        return false;
    }
};

// A controller let go while its update downloads is not kept by the download, and the update's end
// shows nothing.
TEST_F(RootControllerWorkTest, AControllerLetGoDuringItsUpdateIsNotKeptByTheDownload) {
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

}  // namespace
}  // namespace shell_test
