#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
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

// And a key window whose root view controller's view the test fills.
class WindowTest : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        window = ui::Window::create();
        root = std::make_shared<ui::ViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

}  // namespace uikit_test
