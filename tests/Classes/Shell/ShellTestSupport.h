#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/Photo.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/TestSupport.h"

// The manual clock, a fresh application with a key window, the fixed text measurer, and a fresh
// app delegate whose client resource directory is a temporary folder.
class ShellTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ui::Application::resetShared();
        ui::View::clearRecordedAnimations();
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        LumoraAppDelegate::resetShared();
        window = ui::Window::create();
        window->makeKeyAndVisible();
        state().window = window;
        state().clientResourcesDir = home.path().string();
    }
    void TearDown() override {
        window.reset();
        ui::Application::resetShared();
        LumoraAppDelegate::resetShared();
        ManualClockTest::TearDown();
    }
    LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }
    AppState& state() { return AppState::shared(); }

    // A picture of one colour written as a PNG file into folder.
    static std::shared_ptr<ui::Image> writePicture(const std::filesystem::path& folder,
                                                   const std::string& name, int width, int height,
                                                   ui::Color colour) {
        auto image = ui::Image::imageWithColor(colour, {double(width), double(height)});
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << Photo::pngData(*image);
        return image;
    }

    testing_support::TempDir home;
    std::shared_ptr<ui::Window> window;
};
