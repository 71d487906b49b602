/*
 * Puts a text field, a button and four swipe recognizers into the preview's window and plays a
 * script of taps, typing and swipes over them. The script is parsed as a whole, then the runner
 * passes its commands to the preview, and the views record what reached them. The checks compare
 * those records with the script.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Preview.h"
#include "App/Script.h"
#include "App/ScriptRunner.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/SwipeGestureRecognizer.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/TestSupport.h"

namespace {

class PreviewTest : public ::testing::Test {
protected:
    // The application, the text measurer and the run loop outlive a test, so each is reset here,
    // the loop with a new manual clock.
    void TearDown() override {
        ui::Application::resetShared();
        ui::TextMeasurer::install(nullptr);
        ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>());
    }
    testing_support::TempDir home;
};

TEST_F(PreviewTest, ScriptedInputReachesTheViewsOfTheWindow) {
    app::Preview preview;
    ASSERT_EQ(preview.start(home.path() / "sandbox"), "");
    EXPECT_EQ(ns::Sandbox::home(), home.path() / "sandbox");
    EXPECT_TRUE(std::filesystem::is_directory(ns::Sandbox::documents()));
    auto window = preview.window();
    ASSERT_TRUE(window->isKeyWindow());

    // The field starts empty, so the script can find it only by its placeholder. That tap has to
    // come before the typing, which needs a field being edited.
    auto field = ui::TextField::create({20, 400, 200, 30});
    field->setPlaceholder("手机号");
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{20, 450, 100, 40});
    button->setTitle("登录");
    int presses = 0;
    button->addTarget([&](ui::Control&) { ++presses; }, ui::ControlEventTouchUpInside);
    window->addSubview(field);
    window->addSubview(button);
    std::vector<unsigned> swipes;
    // One recognizer for each direction. The direction is captured by value because the loop
    // variable is gone when the handler runs, while the list is captured by reference to collect
    // from all four.
    for (unsigned d :
         {ui::SwipeDirectionRight, ui::SwipeDirectionLeft, ui::SwipeDirectionUp, ui::SwipeDirectionDown}) {
        auto r = std::make_shared<ui::SwipeGestureRecognizer>(
            [&swipes, d](ui::GestureRecognizer&) { swipes.push_back(d); });
        r->setDirection(d);
        window->addGestureRecognizer(r);
    }

    app::Script script;
    // The button is tapped twice, first by its title and last by position: (70, 470) is its
    // centre, from 20 + 100 / 2 and 450 + 40 / 2. Hence the two presses expected below.
    auto commands = script.parse(
        "tap \"手机号\"\ntype \"13800138000\"\ntap \"登录\"\nswipe left\nswipe up\nswipe right\nswipe down\n"
        "tap 70 470\n");
    ASSERT_TRUE(commands) << script.error();
    app::ScriptRunner runner(preview);
    ASSERT_TRUE(runner.run(*commands)) << runner.error();
    EXPECT_EQ(field->text(), "13800138000");
    EXPECT_EQ(presses, 2);
    // The script swipes in another order than the recognizers were added, so this list can only
    // match if each swipe reached its own recognizer.
    EXPECT_EQ(swipes, (std::vector<unsigned>{ui::SwipeDirectionLeft, ui::SwipeDirectionUp,
                                             ui::SwipeDirectionRight, ui::SwipeDirectionDown}));

    // Hidden views show nothing to tap.
    button->setHidden(true);
    // A failed tap is reported as a returned text, and the press count must stay at 2.
    EXPECT_EQ(preview.tapText("登录"), "no view shows \"登录\"");
    EXPECT_EQ(presses, 2);
}

}  // namespace
