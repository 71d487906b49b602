#pragma once

#include <string>
#include <vector>

#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/View.h"
#include "tests/support/TestSupport.h"

namespace uikit_test {

// The manual clock, a fresh application and the fixed text measurer for every test.
class UIKitTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ui::Application::resetShared();
        ui::View::clearRecordedAnimations();
        ui::TextMeasurer::install(nullptr);
    }
    void TearDown() override {
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }
};

}  // namespace uikit_test
