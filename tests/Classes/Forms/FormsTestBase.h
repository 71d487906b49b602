#pragma once

#include <string>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Date.h"
#include "tests/support/ServiceScreenTest.h"

// The form and feed components on a plain page of the sample built app 100001, against the local
// platform server, with the form service's namespace and a fixed calendar day.
class FormsTestBase : public testing_support::ServiceScreenTestOn<IOS7ViewController> {
protected:
    static constexpr const char* kFormNamespace = "http://form.lumora.test";
    static constexpr const char* kDevice = "DEVICE-0001";

    void SetUp() override {
        // 2026-12-17 06:00:00 UTC.
        ns::Date::setManualEpochBase(1797487200);
        ServiceScreenTestOn::SetUp();
        ServiceSettings settings = ServiceSettings::current();
        settings.formNamespace = kFormNamespace;
        ServiceSettings::set(settings);

        auto& app = AppState::shared();
        app.mcNavBgColor.clear();
        app.unqueSN = kDevice;
        app.navigationController.reset();
    }

    void TearDown() override {
        server.releaseHeld();
        ServiceScreenTestOn::TearDown();
        ns::Date::setManualEpochBase(0);
    }

    ui::EventInjector input() { return ui::EventInjector(window); }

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
};
