#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

// The form and feed components on a plain page of the sample built app 100001, against the local
// platform server: a fresh sandbox, the manual clock, a window whose navigation controller holds
// the page.
class FormsTestBase : public testing_support::ManualClockTest {
protected:
    static constexpr const char* kFormNamespace = "http://form.lumora.test";
    static constexpr const char* kDevice = "DEVICE-0001";

    void SetUp() override {
        ManualClockTest::SetUp();
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        AppState::reset();
        ui::Application::resetShared();
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        ui::Device::current().setSystemVersion("8.1");
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        // 2026-12-17 06:00:00 UTC.
        ns::Date::setManualEpochBase(1797487200);
        ASSERT_TRUE(server.start()) << server.error();
        ServiceSettings settings;
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "http://ws.lumora.test";
        settings.formNamespace = kFormNamespace;
        settings.deviceIdentifier = kDevice;
        settings.appId = "100001";
        ServiceSettings::set(settings);

        auto& app = AppState::shared();
        app.myCilentFlag = "100001";
        app.unqueSN = kDevice;
        app.clientResourcesDir = (ns::Sandbox::documents() / "100001").string();

        page = std::make_shared<IOS7ViewController>();
        nav = ui::NavigationController::create(page);
        nav->setNavigationBarHidden(true);
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().drain();
    }

    void TearDown() override {
        server.releaseHeld();
        loop().joinWorkers();
        server.stop();
        window.reset();
        nav.reset();
        page.reset();
        AppState::reset();
        ui::Application::resetShared();
        ns::Date::setManualEpochBase(0);
        ManualClockTest::TearDown();
    }

    ui::EventInjector input() { return ui::EventInjector(window); }
    bool shows(const std::string& text) { return input().findText(text) != nullptr; }

    // The recorded requests of a service method, oldest first.
    std::vector<std::string> bodiesOf(const std::string& method) {
        std::vector<std::string> out;
        for (const auto& r : server.lastRequests())
            if (r.body.find("<" + method + " ") != std::string::npos ||
                r.body.find(":" + method + " ") != std::string::npos)
                out.push_back(r.body);
        return out;
    }

    // The XML-escaped text of an element of a request body, unescaped.
    static std::string elementText(const std::string& body, const std::string& name) {
        const size_t start = body.find("<" + name + ">"), end = body.find("</" + name + ">");
        if (start == std::string::npos || end == std::string::npos) return {};
        return testing_support::xmlUnescape(
            body.substr(start + name.size() + 2, end - start - name.size() - 2));
    }

    testing_support::TempDir home;
    platform_server::Server server;
    std::shared_ptr<IOS7ViewController> page;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
};
