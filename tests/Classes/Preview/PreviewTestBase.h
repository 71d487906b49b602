#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/Window.h"
#include "PlatformServer/Server.h"
#include "PlatformServer/Soap.h"
#include "tests/support/TestSupport.h"

// The preview client against the local platform server: a fresh sandbox home, the manual clock, a
// key window whose root is the application delegate's navigation controller (bar hidden) over a
// plain bottom screen, and the service settings pointing at the server.
class PreviewTestBase : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        ui::Application::resetShared();
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        ui::Device::current().setSystemVersion("8.1");
        LumoraAppDelegate::resetShared();
        ASSERT_TRUE(server.start()) << server.error();
        ServiceSettings settings;
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "http://ws.lumora.test";
        settings.deviceIdentifier = "DEVICE-0001";
        settings.appVersion = "1.0";
        ServiceSettings::set(settings);

        bottom = std::make_shared<ui::ViewController>();
        nav = ui::NavigationController::create(bottom);
        nav->setNavigationBarHidden(true);
        AppState::shared().navigationController = nav;
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().drain();
    }

    void TearDown() override {
        loop().joinWorkers();
        server.stop();
        window.reset();
        nav.reset();
        LumoraAppDelegate::resetShared();
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }

    ns::UserDefaults& defaults() { return ns::UserDefaults::standardUserDefaults(); }

    // Whether a view on the window shows exactly this text (a toast's label, a row's label...).
    bool shows(const std::string& text) { return ui::EventInjector(window).findText(text) != nullptr; }

    std::shared_ptr<ui::Alert> visibleAlert() { return ui::Application::shared().visibleAlert(); }

    // The appId headers of the service calls of a method since the last clearRequests().
    std::vector<std::string> appIdHeaders(const std::string& method) {
        std::vector<std::string> ids;
        for (const auto& r : server.lastRequests()) {
            auto call = platform_server::parseSoapCall(r.body);
            if (!call || call->method != method) continue;
            for (const auto& [name, value] : r.headers)
                if (name == "appId") ids.push_back(value);
        }
        return ids;
    }

    // Plain GETs of the server under a path prefix since the last clearRequests().
    size_t getsUnder(const std::string& prefix) {
        size_t n = 0;
        for (const auto& r : server.lastRequests())
            if (r.method == "GET" && r.target.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Whether the server has had a call of this service method since the last clearRequests().
    bool received(const std::string& method) {
        for (const auto& r : server.lastRequests()) {
            auto call = platform_server::parseSoapCall(r.body);
            if (call && call->method == method) return true;
        }
        return false;
    }

    // Leaves a screen: the navigation stack drops it, the test lets go of it and the main queue is
    // served. The weak reference left expires unless something still holds the screen.
    template <class Screen>
    std::weak_ptr<Screen> leave(std::shared_ptr<Screen>& screen) {
        std::weak_ptr<Screen> weak = screen;
        nav->setViewControllers({std::make_shared<ui::ViewController>()});
        screen.reset();
        loop().drain();
        return weak;
    }

    // Lets every held reply and file go and waits for the workers to end.
    void releaseAndSettle() {
        server.releaseHeld();
        settle();
    }

    testing_support::TempDir home;
    platform_server::Server server;
    std::shared_ptr<ui::ViewController> bottom;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
};
