#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

class KeyboardTest : public uikit_test::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        window = ui::Window::create();
        window->makeKeyAndVisible();
        field->setFrame({10, 100, 200, 30});
        notes->setFrame({10, 200, 200, 100});
        window->addSubview(field);
        window->addSubview(notes);
        auto& center = ns::NotificationCenter::defaultCenter();
        for (const char* name : {ui::Keyboard::kWillShowNotification, ui::Keyboard::kDidShowNotification,
                                 ui::Keyboard::kWillHideNotification, ui::Keyboard::kDidHideNotification}) {
            center.addObserver(this, name, nullptr, [this](const ns::Notification& n) {
                std::string shortName = n.name.substr(10, n.name.size() - 10 - 12);  // "WillShow"...
                posted.push_back(shortName + "@" + std::to_string(clock_->now()));
                last = n.userInfo;
            });
        }
    }
    void TearDown() override {
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        UIKitTest::TearDown();
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TextField> field = ui::TextField::create();
    std::shared_ptr<ui::TextView> notes = ui::TextView::create();
    std::vector<std::string> posted;
    ns::Value last;
};

TEST_F(KeyboardTest, RisesForATextInputAndGoesWhenItResigns) {
    double t0 = clock_->now();
    auto at = [t0](const char* what, double dt) { return std::string(what) + "@" + std::to_string(t0 + dt); };

    ASSERT_TRUE(ui::EventInjector(window).tapView(field));
    advance(0);
    EXPECT_EQ(posted, (std::vector<std::string>{at("WillShow", 0)}));
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameEndKey),
              (ui::Rect{0, 352, 320, 216}));
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameBeginKey),
              (ui::Rect{0, 568, 320, 216}));
    EXPECT_EQ(last[ui::Keyboard::kAnimationDurationKey].doubleValue(), 0.25);
    advance(0.25);
    EXPECT_TRUE(window->keyboard()->isVisible());

    // Moving to another text input keeps the keyboard up.
    ASSERT_TRUE(notes->becomeFirstResponder());
    advance(1);
    EXPECT_EQ(posted, (std::vector<std::string>{at("WillShow", 0), at("DidShow", 0.25)}));

    ASSERT_TRUE(notes->resignFirstResponder());
    advance(0);
    advance(0.25);
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[2], at("WillHide", 1.25));
    EXPECT_EQ(posted[3], at("DidHide", 1.5));
    EXPECT_EQ(ui::Keyboard::frameFromUserInfo(last, ui::Keyboard::kFrameEndKey).y(), 568);
    EXPECT_FALSE(window->keyboard()->isVisible());

    // A field taken out of the window lets the keyboard go.
    ASSERT_TRUE(field->becomeFirstResponder());
    advance(0.25);
    field->removeFromSuperview();
    advance(0.25);
    EXPECT_EQ(posted.size(), 8u);
    EXPECT_EQ(posted.back(), at("DidHide", 2.0));
}

}  // namespace
