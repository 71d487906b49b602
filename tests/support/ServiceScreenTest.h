/*
 * Puts a page on a window that talks to a local platform server, so tests can drive a screen and
 * examine what it sent. SetUp builds from the bottom up: clock, sandbox, shared state, server,
 * settings, then the page. A test sets replies through answerWith, acts on the page and reads the
 * calls back through requestsOf; TearDown waits for the workers before it takes the server and the
 * screens away.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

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

namespace testing_support {

// Screens of the sample built app 100001 against the local platform server: a fresh sandbox, the
// manual clock, a window whose root navigation controller holds a page of the given kind.
template <class Page>
class ServiceScreenTestOn : public ManualClockTest {
protected:
    // A failed ASSERT ends SetUp early and the test body is skipped, yet TearDown still runs;
    // resetting a window, nav or page that is still null does nothing.
    void SetUp() override {
        ManualClockTest::SetUp();
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        AppState::reset();
        ui::Application::resetShared();
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        ui::Device::current().setSystemVersion("8.1");
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        // Started before the settings are filled, because serviceBaseUrl is taken from the running
        // server.
        ASSERT_TRUE(server.start()) << server.error();
        ServiceSettings settings;
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "http://ws.lumora.test";
        settings.deviceIdentifier = "DEVICE-0001";
        settings.appId = "100001";
        ServiceSettings::set(settings);

        auto& app = AppState::shared();
        app.myCilentFlag = "100001";
        app.clientResourcesDir = (ns::Sandbox::documents() / "100001").string();
        app.mcNavBgColor = "2E5E3E";
        PublicMethod::setReachabilityFlagsSource(
            [](const std::string&) { return std::optional<uint32_t>(2); });

        // Created last, so that page code which reads AppState or the service settings finds them
        // filled.
        page = std::make_shared<Page>();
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
        // Workers are joined while the server still runs, so a call in progress can end before its
        // server stops and before the fixture lets go of the page.
        loop().joinWorkers();
        server.stop();
        window.reset();
        nav.reset();
        page.reset();
        AppState::reset();
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }

    // From now on the method answers with the reply (when not null) and fails with the fault.
    void answerWith(const std::string& service, const std::string& method, const nlohmann::json& reply,
                    platform_server::Fault::Kind fault) {
        // Faults of an earlier call go first; a null reply leaves the method's registered answer
        // as it was.
        server.clearFaults();
        if (!reply.is_null())
            server.registerMethod(
                service, method,
                [reply](const nlohmann::json&, platform_server::MethodContext&) { return reply; });
        if (fault != platform_server::Fault::Kind::None) server.setFault(service, method, {fault, 0});
    }

    ns::UserDefaults& defaults() { return ns::UserDefaults::standardUserDefaults(); }
    ns::Value session() { return defaults().objectForKey("userInfoDefaults"); }

    bool shows(const std::string& text) { return ui::EventInjector(window).findText(text) != nullptr; }

    // The request JSON of the calls of a method, oldest first.
    std::vector<nlohmann::json> requestsOf(const std::string& method) {
        std::vector<nlohmann::json> out;
        for (const auto& r : server.lastRequests()) {
            // The trailing space keeps longer names out: "<check " does not match an element named
            // checkAll.
            if (r.body.find("<" + method + " ") == std::string::npos) continue;
            const size_t start = r.body.find("<json>"), end = r.body.find("</json>");
            if (start == std::string::npos || end == std::string::npos) continue;
            // 6 is the length of "<json>": for <json>{}</json> the two tags start 8 apart, and 8 -
            // 6 leaves the 2 characters of {}.
            const std::string json = xmlUnescape(r.body.substr(start + 6, end - start - 6));
            // With exceptions off, malformed JSON yields a discarded value, which is still added
            // to the list.
            out.push_back(nlohmann::json::parse(json, nullptr, false));
        }
        return out;
    }

    // Presents a screen modally from the page, in a navigation controller with a hidden bar, as
    // the login check does; returns the navigation controller.
    std::shared_ptr<ui::NavigationController> presentFromPage(
        const std::shared_ptr<ui::ViewController>& screen) {
        auto modal = ui::NavigationController::create(screen);
        modal->setNavigationBarHidden(true);
        page->presentViewController(modal, false);
        loop().drain();
        return modal;
    }

    // Members are destroyed in reverse order, so the sandbox folder is removed after the server
    // object is gone.
    TempDir home;
    platform_server::Server server;
    std::shared_ptr<Page> page;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
};

class ServiceScreenTest : public ServiceScreenTestOn<ui::ViewController> {};

}  // namespace testing_support
