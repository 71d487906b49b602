/*
 * Drives alert views, action sheets and alert controllers as a user or calling code would, and
 * checks what callers get back. Choices go through the event injector, and the delegate writes
 * each callback into the fixture's log as one string, so comparing the log with a list checks
 * tags, button indexes, order and the absence of extra calls at once. Dismissing in code skips the
 * click callback, and an alert controller runs the chosen action's handler instead of calling a
 * delegate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/AlertController.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using Log = std::vector<std::string>;

class AlertTest : public uikit_test::UIKitTest {
protected:
    Log log;
    ui::EventInjector input;
};

// One object serves as delegate for both kinds. The methods share their names, and the parameter
// type, AlertView or ActionSheet, picks the overload and with it the prefix of the entry.
class AlertLog : public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
public:
    explicit AlertLog(Log& log) : log_(log) {}
    void clickedButtonAtIndex(ui::AlertView& a, long i) override { add("alert clicked", a.tag(), i); }
    void willDismissWithButtonIndex(ui::AlertView& a, long i) override {
        add("alert willDismiss", a.tag(), i);
    }
    void didDismissWithButtonIndex(ui::AlertView& a, long i) override { add("alert didDismiss", a.tag(), i); }
    void clickedButtonAtIndex(ui::ActionSheet& s, long i) override { add("sheet clicked", s.tag(), i); }
    void willDismissWithButtonIndex(ui::ActionSheet& s, long i) override {
        add("sheet willDismiss", s.tag(), i);
    }
    void didDismissWithButtonIndex(ui::ActionSheet& s, long i) override {
        add("sheet didDismiss", s.tag(), i);
    }

private:
    // Button 1 of an alert with tag 3 gives "alert clicked 3:1".
    void add(const std::string& what, int tag, long i) {
        log_.push_back(what + " " + std::to_string(tag) + ":" + std::to_string(i));
    }
    Log& log_;
};

TEST_F(AlertTest, AlertViewButtonChoiceReachesTheDelegateInThePlatformOrder) {
    auto delegate = std::make_shared<AlertLog>(log);
    auto alert = ui::AlertView::create("提示", "确定删除?", delegate, "取消", {"确定", "稍后"});
    alert->setTag(3);
    EXPECT_EQ(alert->buttonTitles(), (Log{"取消", "确定", "稍后"}));
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    EXPECT_FALSE(input.chooseAlertButton("确定"));  // not shown yet

    alert->show();
    ASSERT_EQ(ui::Application::shared().shownAlerts().size(), 1u);
    EXPECT_EQ(ui::Application::shared().visibleAlert(), alert);
    EXPECT_FALSE(input.chooseAlertButton("没有"));
    // The three buttons are numbered 0 to 2, so 3 is just past the end. A failed choice must leave
    // the log empty and the alert on show, since the next choice still has to work.
    EXPECT_FALSE(input.chooseAlertButton(3));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(input.chooseAlertButton("确定"));
    EXPECT_EQ(log, (Log{"alert clicked 3:1", "alert willDismiss 3:1", "alert didDismiss 3:1"}));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(ui::Application::shared().visibleAlert(), nullptr);
    EXPECT_FALSE(alert->chooseButton(size_t{0}));  // gone: a second choice does nothing

    // Without a cancel button the others start at 0; tapping a text picks the alert's button.
    log.clear();
    auto plain = ui::AlertView::create("t", "m", delegate, "", {"好"});
    plain->show();
    EXPECT_EQ(plain->cancelButtonIndex(), -1);
    EXPECT_TRUE(input.tapText("好"));
    // No tag was set on this alert, so the first 0 is the default tag and the second the index of
    // its one button.
    EXPECT_EQ(log.front(), "alert clicked 0:0");
}

TEST_F(AlertTest, ActionSheetNumbersDestructiveFirstAndCancelLast) {
    auto delegate = std::make_shared<AlertLog>(log);
    auto sheet = ui::ActionSheet::create("分享", delegate, "取消", "删除", {"微信", "微博"});
    sheet->setTag(2);
    // Indexes follow this order and not that of the arguments: destructive 0, the others 1 and 2,
    // cancel 3. The delegate gets the same numbers.
    EXPECT_EQ(sheet->buttonTitles(), (Log{"删除", "微信", "微博", "取消"}));
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    auto window = ui::Window::create();
    sheet->showInView(window);
    EXPECT_EQ(sheet->shownInView(), window);
    EXPECT_TRUE(input.chooseAlertButton("取消"));
    EXPECT_EQ(log, (Log{"sheet clicked 2:3", "sheet willDismiss 2:3", "sheet didDismiss 2:3"}));
}

TEST_F(AlertTest, AShownAlertOrSheetIsShownOnceAndDismissingItInCodeSkipsTheClick) {
    auto delegate = std::make_shared<AlertLog>(log);
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto alert = ui::AlertView::create("提示", "确定删除?", delegate, "取消", {"确定"});
    alert->setTag(1);
    auto sheet = ui::ActionSheet::create("分享", delegate, "取消", "", {});
    sheet->setTag(2);
    // The second round repeats both calls while the two are still on show, and must add neither a
    // list entry nor a backdrop.
    for (int i = 0; i < 2; ++i) {
        alert->show();
        sheet->showInView(window);
    }
    EXPECT_EQ(ui::Application::shared().shownAlerts().size(), 2u);
    EXPECT_EQ(window->subviews().size(), 2u) << "one backdrop each";

    alert->dismissWithClickedButtonIndex(1, true);
    sheet->dismissWithClickedButtonIndex(0, true);
    alert->dismissWithClickedButtonIndex(1, true);  // gone already
    EXPECT_EQ(log, (Log{"alert willDismiss 1:1", "alert didDismiss 1:1", "sheet willDismiss 2:0",
                        "sheet didDismiss 2:0"}));
    EXPECT_TRUE(window->subviews().empty());
}

TEST_F(AlertTest, AnAlertAndASheetStillShownAreFreedWithTheirWindow) {
    auto delegate = std::make_shared<AlertLog>(log);
    // Weak references watch the objects without keeping them alive. The block below drops the
    // test's own strong ones, and the reset has to release what the application holds; an
    // ownership cycle between window and alert would leave a check failing.
    std::weak_ptr<ui::View> alertLeft, sheetLeft, windowLeft;
    {
        auto window = ui::Window::create();
        window->makeKeyAndVisible();
        auto alert = ui::AlertView::create("提示", "网络连接失败！", delegate, "确定", {});
        alert->show();
        auto sheet = ui::ActionSheet::create("添加照片", delegate, "取消", "", {"拍照"});
        sheet->showInView(window);
        ASSERT_EQ(window->subviews().size(), 2u) << "both backdrops are over the window";
        alertLeft = alert;
        sheetLeft = sheet;
        windowLeft = window;
    }
    ui::Application::resetShared();
    EXPECT_TRUE(windowLeft.expired());
    EXPECT_TRUE(alertLeft.expired());
    EXPECT_TRUE(sheetLeft.expired());
}

TEST_F(AlertTest, AlertControllerIsPresentedOverThePresenterAndRunsTheChosenHandlerAfterDismissal) {
    auto root = std::make_shared<ui::ViewController>();
    auto window = ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto alert = ui::AlertController::create("提示", "继续?", ui::AlertControllerStyle::Alert);
    alert->addAction(
        {"取消", ui::AlertActionStyle::Cancel, [&](const ui::AlertAction& a) { log.push_back(a.title); }});
    // The handler captures the alert variable by reference, not a copy of the pointer, so the
    // alert does not own itself through its action. The handler may therefore run only while that
    // variable lives, here until the test ends.
    alert->addAction({"确定", ui::AlertActionStyle::Default, [&](const ui::AlertAction& a) {
                          log.push_back(a.title);
                          log.push_back(alert->presentingViewController() ? "still presented" : "dismissed");
                      }});
    root->presentViewController(alert, true);
    EXPECT_EQ(root->view()->superview(), window);  // the presenter stays under it
    EXPECT_EQ(ui::Application::shared().visibleAlert(), alert);
    EXPECT_EQ(alert->buttonTitles(), (Log{"取消", "确定"}));
    EXPECT_TRUE(input.chooseAlertButton(1));
    EXPECT_EQ(log, (Log{"确定", "dismissed"}));
    EXPECT_EQ(alert->view()->superview(), nullptr);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // A bare 0 is also a null pointer constant and could match an overload taking text; size_t{0}
    // can only mean an index.
    EXPECT_FALSE(input.chooseAlertButton(size_t{0}));
}

}  // namespace
