#pragma once

#include <memory>

#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/TestSupport.h"

namespace render_test {

// A key window on the manual clock whose white root view the test draws into, text measured by
// Pango as on screen.
class WindowDrawingTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ui::Application::resetShared();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        root = std::make_shared<ui::ViewController>();
        root->view()->setBackgroundColor(ui::Color::whiteColor());
        window = ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        ui::TextMeasurer::install(nullptr);
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }

    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::Window> window;
};

}  // namespace render_test
