#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/DynamicInfoListInfoJson.h"
#include "Classes/News/NewsScreens.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

// The news screens of the sample built app 100001 against the local platform server with its
// seeded news: a fresh sandbox, the manual clock, a window whose navigation controller holds a
// plain page.
class NewsTestBase : public testing_support::ManualClockTest {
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
        app.openApp("100001");
        app.clientResourcesDir = (ns::Sandbox::documents() / "100001").string();
        app.mcNavBgColor = "2E5E3E";
        NewsScreens::install();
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

    // The member 31 (茶友小林) of the seed, signed in.
    void signIn(const std::string& id = "31", const std::string& name = "茶友小林") {
        ns::UserDefaults::standardUserDefaults().setObject(
            ns::Value(ns::Dictionary{{"userId", id}, {"nickName", name}, {"phoneState", "2"}}),
            "userInfoDefaults");
        AppState::shared().userId = id;
        AppState::shared().userName = name;
    }

    // A list record as a page item of that module type gives it.
    static std::shared_ptr<DynamicInfoListInfo> listInfo(int moduleType, const std::string& interfaces,
                                                         ns::Dictionary extra = {}) {
        ns::Dictionary item{{"sys_x", "0"},
                            {"sys_y", "0"},
                            {"sys_w", "320"},
                            {"sys_h", "500"},
                            {"sys_moduleType", std::to_string(moduleType)},
                            {"interfaces", interfaces},
                            {"style_rowLineHeight", "1"},
                            {"style_rowLineBgType", "1"},
                            {"style_rowLineColor", "E0D8C8"}};
        for (const auto& [key, value] : extra) item.set(key, value);
        return DynamicInfoListInfoJson().parserJson(ns::Value(item));
    }

    // Adds a column of n items with pictures of 640 x 480 to the seed; its id.
    std::string addColumn(int id, int n) {
        server.database().run("INSERT INTO news_columns (id, appId, name) VALUES (?, 100001, 'test')", {id});
        server.database().run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO news (id, columnId, title, note, picture, picWidth, picHeight, badge, createTime) "
            "SELECT ? * 10000 + i, ?, 'item ' || i, 'note ' || i, 'news/n1.png', 640, 480, i % 4, "
            "'2026-12-01 10:00:00' FROM n",
            {n, id, id});
        return std::to_string(id);
    }

    // Runs the main loop until the workers are done and their results handed over.
    void settle() {
        do {
            ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }));
            loop().drain();
        } while (loop().runningWorkers() > 0);
    }
    void clearToasts() {
        advance(3);
        loop().drain();
    }
    bool shows(const std::string& text) { return ui::EventInjector(window).findText(text) != nullptr; }

    // The request JSON of the calls of a method, oldest first.
    std::vector<nlohmann::json> requestsOf(const std::string& method) {
        std::vector<nlohmann::json> out;
        for (const auto& r : server.lastRequests()) {
            if (r.body.find("<" + method + " ") == std::string::npos) continue;
            const size_t start = r.body.find("<json>"), end = r.body.find("</json>");
            if (start == std::string::npos || end == std::string::npos) continue;
            std::string json = r.body.substr(start + 6, end - start - 6);
            for (auto [from, to] : {std::pair{"&quot;", "\""}, std::pair{"&apos;", "'"},
                                    std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}})
                for (size_t at; (at = json.find(from)) != std::string::npos;)
                    json.replace(at, strlen(from), to);
            out.push_back(nlohmann::json::parse(json, nullptr, false));
        }
        return out;
    }

    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        settle();
        return screen;
    }
    std::shared_ptr<ui::ViewController> top() { return nav->topViewController(); }

    testing_support::TempDir home;
    platform_server::Server server;
    std::shared_ptr<ui::ViewController> page;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
};
