#pragma once

#include "Classes/ShareAndFunctions/ShareScreens.h"
#include "tests/support/ServiceScreenTest.h"

// The sharing and recommendation screens of the sample built app 100001 against the local
// platform server, the share screens installed and the window known to the app.
class ShareTestBase : public testing_support::ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        auto& app = AppState::shared();
        app.mcNavBgColor.clear();
        app.unqueSN = "DEVICE-0001";
        app.window = window;
        ShareScreens::install();
    }

    void TearDown() override {
        loop().joinWorkers();
        loop().drain();
        ServiceScreenTest::TearDown();
    }
};
