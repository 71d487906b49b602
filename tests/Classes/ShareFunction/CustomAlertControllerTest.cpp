/*
 * Attaches a URL, an advert id and an arbitrary object to an alert, presents it and presses one
 * button, whose handler reads all three back. A new alert starts with id 0, an empty URL and no
 * object.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/CustomAlertController.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class CustomAlertControllerTest : public WidgetTest {};

TEST_F(CustomAlertControllerTest, ActionHandlersReadThePayloadOfTheirAlert) {
    auto root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);

    auto alert = CustomAlertController::create("发现新版本", "是否更新？", ui::AlertControllerStyle::Alert);
    alert->setUrl("http://127.0.0.1/app.ipa");
    alert->setAdvertId(2);
    alert->setObject(7);
    std::vector<std::string> heard;
    // The alert owns its action handlers, so a shared pointer captured in one would form a cycle
    // and keep the alert alive forever.
    std::weak_ptr<CustomAlertController> weak = alert;
    for (const char* title : {"取消", "更新"}) {
        alert->addAction(
            {title, ui::AlertActionStyle::Default, [weak, &heard](const ui::AlertAction& action) {
                 auto a = weak.lock();
                 ASSERT_TRUE(a);
                 heard.push_back(action.title + " " + a->url() + " " + std::to_string(a->advertId()) + " " +
                                 std::to_string(std::any_cast<int>(a->object())));
             }});
    }
    root->presentViewController(alert, true);
    loop().drain();
    ASSERT_TRUE(alert->isVisible());
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("更新"));
    loop().drain();
    // A single entry shows that the handler of the cancel button did not run.
    EXPECT_EQ(heard, (std::vector<std::string>{"更新 http://127.0.0.1/app.ipa 2 7"}));

    auto bare = CustomAlertController::create("t", "m", ui::AlertControllerStyle::ActionSheet);
    EXPECT_EQ(bare->advertId(), 0);
    EXPECT_EQ(bare->url(), "");
    EXPECT_FALSE(bare->object().has_value());
}

}  // namespace
