/*
 * Checks that the root controller sends the platform server the first position it gets and none
 * after it. A test sets a place on the shared location source, then runUntil waits for the
 * server's call count or the app state to show the effect. The source outlives a test, so the
 * fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Map/LocationManager.h"
#include "tests/Classes/Shell/ChecksTestSupport.h"

namespace shell_test {
namespace {

// The device's place asked for by the root controller, with the platform server taking the report.
class LocationReportTest : public ServerShellTest {
protected:
    void SetUp() override {
        ServerShellTest::SetUp();
        mk::LocationSource::shared().reset();
    }
    void TearDown() override {
        mk::LocationSource::shared().reset();
        ServerShellTest::TearDown();
    }
};

TEST_F(LocationReportTest, OnlyTheFirstFixIsReported) {
    auto root = std::make_shared<RootController>();
    root->getCurPosition();
    mk::LocationSource::shared().setPlace(mk::Coordinate{31.2304163, 121.4737012});
    ASSERT_TRUE(runUntil([&] { return callCount("location") == 1; }));
    // The report puts latitude first and keeps six decimals: 31.2304163 becomes 31.230416 and
    // 121.4737012 becomes 121.473701.
    EXPECT_EQ(lastCall("location"), (nlohmann::json{{"location", "31.230416,121.473701"}}));

    mk::LocationSource::shared().setPlace(mk::Coordinate{22.5, 114.0});
    root->getCurPosition();
    ASSERT_TRUE(runUntil([&] { return AppState::shared().curLocation->latitude == 22.5; }));
    // The wait on curLocation has shown that the second fix arrived, so a count still at 1 means
    // it was held back and not merely late.
    EXPECT_FALSE(runUntil([&] { return callCount("location") > 1; }, 2.0)) << "a later fix is not sent";
    EXPECT_FALSE(root->locationManager->isUpdating());
}

}  // namespace
}  // namespace shell_test
