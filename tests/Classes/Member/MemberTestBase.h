#pragma once

#include "Classes/Member/MemberScreens.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "tests/support/ServiceScreenTest.h"

// The member screens of the sample built app 100001 against the local platform server, with the
// member screens installed and the "MemberInfoUpdate" notices counted.
class MemberTestBase : public testing_support::ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        MemberScreens::install();
        ns::NotificationCenter::defaultCenter().addObserver(
            this, "MemberInfoUpdate", nullptr, [this](const ns::Notification&) { ++memberInfoUpdates; });
    }

    void TearDown() override {
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        ServiceScreenTest::TearDown();
    }

    int memberInfoUpdates = 0;
};
