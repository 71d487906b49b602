#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/TiebaInfoJson.h"
#include "Classes/Forum/ForumScreens.h"
#include "Classes/ShareFunction/AlertBlock.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

// The forum of the sample built app 100001 (forum 52001) against the local platform server: a fresh
// sandbox, the manual clock, a window whose navigation controller holds a plain page. Member 31
// ("茶友小林") can be signed in with signIn().
class ForumTestBase : public testing_support::ManualClockTest {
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
        // The app's folder in the sandbox, with the forum's banner and icon of the sample app.
        const auto appDir = ns::Sandbox::documents() / "100001";
        std::filesystem::create_directories(appDir);
        for (const char* picture : {"forum_head.png", "forum_icon.png"})
            std::filesystem::copy_file(testing_support::sourceDir() / "Resources" / "BuiltApp" / picture, appDir / picture,
                                       std::filesystem::copy_options::overwrite_existing);
        app.clientResourcesDir = appDir.string();
        ForumScreens::install();
        PublicMethod::setReachabilityFlagsSource(
            [](const std::string&) { return std::optional<uint32_t>(2); });
        page = std::make_shared<ui::ViewController>();
        nav = ui::NavigationController::create(page);
        nav->setNavigationBarHidden(true);
        app.navigationController = nav;
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().drain();
        forumPage = ns::Dictionary{{"sys_moduleType", "3010"},      {"tiebaId", "52001"},
                                   {"style_pic", "forum_head.png"}, {"data_text", "茶友论坛 Tea Friends"},
                                   {"data_pic", "forum_icon.png"},  {"style_navBgColor", "8B5E3C"}};
        info = TiebaInfoJson().parserJson(forumPage);
    }

    void TearDown() override {
        PublicMethod::setReachabilityFlagsSource(nullptr);
        loop().joinWorkers();
        server.stop();
        window.reset();
        nav.reset();
        page.reset();
        AppState::reset();
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }

    void signIn(const std::string& id = "31", const std::string& name = "茶友小林") {
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", id}, {"nickName", name}}));
    }

    // Runs the main loop until the workers are done and their results handed over, chains included.
    void settle() {
        do {
            ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }));
            loop().drain();
        } while (loop().runningWorkers() > 0);
    }
    void push(const std::shared_ptr<ui::ViewController>& screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        settle();
    }
    bool shows(const std::string& text) { return ui::EventInjector(window).findText(text) != nullptr; }
    bool tap(const std::shared_ptr<ui::View>& view) {
        bool done = ui::EventInjector(window).tapView(view);
        loop().drain();
        return done;
    }
    // The last alert shown, if any, and a press of one of its buttons.
    std::shared_ptr<ui::Alert> alert() {
        const auto& alerts = ui::Application::shared().shownAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    void press(const std::string& title) {
        auto shown = alert();
        ASSERT_TRUE(shown && shown->isVisible());
        ASSERT_TRUE(shown->chooseButton(title));
        loop().drain();
        settle();
    }
    void clearToasts() {
        advance(3);
        loop().drain();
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
    // The server's data, for checks.
    nlohmann::json query(const std::string& sql, const std::vector<nlohmann::json>& params = {}) {
        return server.database().query(sql, params);
    }

    testing_support::TempDir home;
    platform_server::Server server;
    std::shared_ptr<ui::ViewController> page;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
    ns::Value forumPage;
    std::shared_ptr<TiebaInfo> info;
};
