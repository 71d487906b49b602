#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes/ShareAndFunctions/ShareScreens.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

// The sharing and recommendation screens of the sample built app 100001 against the local
// platform server: a fresh sandbox, the manual clock, a window whose root navigation controller
// holds a plain page.
class ShareTestBase : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        AppState::reset();
        ui::Application::resetShared();
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        ui::Device::current().setSystemVersion("8.1");
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        ASSERT_TRUE(server.start()) << server.error();
        ServiceSettings settings;
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "http://ws.lumora.test";
        settings.deviceIdentifier = "DEVICE-0001";
        settings.appId = "100001";
        ServiceSettings::set(settings);

        auto& app = AppState::shared();
        app.myCilentFlag = "100001";
        app.unqueSN = "DEVICE-0001";
        app.clientResourcesDir = (ns::Sandbox::documents() / "100001").string();
        ShareScreens::install();

        page = std::make_shared<ui::ViewController>();
        nav = ui::NavigationController::create(page);
        nav->setNavigationBarHidden(true);
        app.navigationController = nav;
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        app.window = window;
        loop().drain();
    }

    void TearDown() override {
        loop().joinWorkers();
        loop().drain();
        server.stop();
        window.reset();
        nav.reset();
        page.reset();
        AppState::reset();
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }

    bool shows(const std::string& text) { return ui::EventInjector(window).findText(text) != nullptr; }
    // Runs the main loop until the workers are done and their results handed over.
    void settle() {
        do {
            ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }));
            loop().drain();
        } while (loop().runningWorkers() > 0);
    }

    // The request JSON of the calls of a method, oldest first.
    std::vector<nlohmann::json> requestsOf(const std::string& method) {
        std::vector<nlohmann::json> out;
        for (const auto& r : server.lastRequests()) {
            if (r.body.find("<" + method + " ") == std::string::npos) continue;
            const size_t start = r.body.find("<json>"), end = r.body.find("</json>");
            if (start == std::string::npos || end == std::string::npos) continue;
            std::string json = r.body.substr(start + 6, end - start - 6);
            for (auto [from, to] :
                 {std::pair{"&quot;", "\""}, std::pair{"&apos;", "'"}, std::pair{"&lt;", "<"},
                  std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}}) {
                for (size_t at; (at = json.find(from)) != std::string::npos;)
                    json.replace(at, strlen(from), to);
            }
            out.push_back(nlohmann::json::parse(json, nullptr, false));
        }
        return out;
    }

    testing_support::TempDir home;
    platform_server::Server server;
    std::shared_ptr<ui::ViewController> page;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
};
