#pragma once

#include <memory>

#include "Classes/ShareFunction/AppState.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/TestSupport.h"

// The manual clock, a fresh application with one key window of 320 x 568, the fixed text
// measurer, a fresh app delegate and system version 8.1.
class WidgetTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ui::Application::resetShared();
        ui::View::clearRecordedAnimations();
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        ui::Device::current().setSystemVersion("8.1");
        AppState::reset();
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        ui::Application::resetShared();
        ui::Device::current().setSystemVersion("8.1");
        AppState::reset();
        ManualClockTest::TearDown();
    }

    bool onWindow(const std::shared_ptr<ui::View>& v) const { return v && v->superview() == window; }

    std::shared_ptr<ui::Window> window;
};
