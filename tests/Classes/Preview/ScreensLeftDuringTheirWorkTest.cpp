/*
 * Leaves each of five screens while the server is still holding the request it made, and checks
 * that the screen is freed at once and that the late answer changes nothing. A table pairs the
 * held call with a function that opens the screen making it. One loop then takes every row through
 * the same order of steps: set the hold, open, wait for the request to arrive, leave, release,
 * check.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/HandleOrderHistoryView.h"
#include "Classes/Preview/PreviewAPPCMSView.h"
#include "Classes/Preview/PreviewCodeView.h"
#include "Classes/Preview/PreviewGroupCMSView.h"
#include "Classes/Preview/TemplateLoadingView.h"
#include "Platform/Camera/QrPicture.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

using Kind = platform_server::Fault::Kind;

// Screens whose calls run on workers, each left while its call is held at the server.
class ScreensLeftDuringTheirWorkTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        LumoraAppDelegate::shared().previewListView = bottom;
    }
};

TEST_F(ScreensLeftDuringTheirWorkTest, TheScreenIsLetGoAtOnceAndTheLateAnswerOpensNothing) {
    struct Case {
        const char* name;
        std::string service;
        std::string method;  // under the service "files": the path of a plain GET
        // Opens the screen on top of the navigation stack; its call starts.
        std::function<std::shared_ptr<ui::ViewController>()> open;
    };
    auto push = [this](std::shared_ptr<ui::ViewController> screen) {
        nav->pushViewController(screen, false);
        return screen;
    };
    const std::string templateUrl = server.baseUrl() + "getMobilePageJson?templateId=7001";
    const Case cases[] = {
        {"the order groups of an app", "business.ws", "orderGroupList",
         [&] {
             auto groups = std::make_shared<PreviewAPPCMSView>();
             groups->setAppDict(ns::Value(ns::Dictionary{{"id", "100001"}, {"name", "App"}}));
             return push(groups);
         }},
        {"the orders of a group", "business.ws", "ordersList",
         [&] {
             auto orders = std::make_shared<PreviewGroupCMSView>();
             orders->setGroupDict(ns::Value(ns::Dictionary{{"id", 5}, {"name", "团购"}}));
             orders->setAppId("100001");
             return push(orders);
         }},
        {"the log of an order", "business.ws", "orderLog",
         [&] {
             auto log = std::make_shared<HandleOrderHistoryView>();
             log->setOrderId("1003");
             return push(log);
         }},
        {"the scanner asking about an app", "software.ws", "appDetail",
         [&]() -> std::shared_ptr<ui::ViewController> {
             auto scanner = std::make_shared<PreviewCodeView>();
             push(scanner);
             loop().drain();
             auto picture = camera::QrPicture::make(server.baseUrl() + "app/100002.html");
             // A null result, for a picture that could not be made or a frame the reader did not
             // take, stops the test at the ASSERT_TRUE after open().
             if (!picture || !scanner->reader()->captureFrame(*picture)) return nullptr;
             return scanner;
         }},
        {"a template", "files", "/getMobilePageJson",
         [&]() -> std::shared_ptr<ui::ViewController> {
             return TemplateLoadingView::openTemplate(templateUrl);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a request left from an earlier row could satisfy the wait below before
        // this row's call has arrived.
        server.clearRequests();
        // The hold has to be in place before open(), because opening is what starts the call.
        server.setFault(c.service, c.method, {Kind::Hold, 0});
        auto screen = c.open();
        ASSERT_TRUE(screen);
        loop().drain();
        // Leaving before the request has arrived would test nothing. Plain GETs are counted by
        // path, the other calls by method name.
        ASSERT_TRUE(runUntilServer(
            [&] { return c.service == "files" ? getsUnder(c.method) > 0 : received(c.method); }));
        // Expiry is checked while the call is still held, so a worker owning the screen would show
        // up here.
        auto weak = leave(screen);
        EXPECT_TRUE(weak.expired()) << "no worker keeps the screen";
        releaseAndSettle();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_FALSE(visibleAlert());
        EXPECT_TRUE(CodeScanHistory::readCacheFromFile().empty());
        server.clearFaults();
    }
}

}  // namespace
