#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "tests/Classes/Shell/ShellFixture.h"

namespace shell_test {

// The sample built app opened from the app list, its main page 1002 on screen inside the tab bar
// of foot_3001. Files of the client resource directory can be changed before a page is opened:
// pages read their files each time they are made.
class SampleAppPageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (realText) ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        packSampleApp();
        launch();
        pushPreviewScreens();
        root = openApp();
        advance(2.0);
        ASSERT_EQ(visiblePageId(), "1002");
    }
    LumoraAppDelegate& app() { return LumoraAppDelegate::shared(); }
    AppState& state() { return AppState::shared(); }
    void writeClientFile(const std::string& name, const std::string& text) {
        std::ofstream(fs::path(clientDir()) / name, std::ios::binary | std::ios::trunc) << text;
    }

    std::shared_ptr<RootController> root;
    // Texts measured as they are drawn (for pictures a person looks at).
    bool realText = false;
};

}  // namespace shell_test
