/*
 * Draws alerts, action sheets and alert controllers over a window and checks colours, layout and
 * taps together. A test shows the control, shot() renders the window to a bitmap, placeOf() finds
 * where a text lies in window points, and count() tells how many pixels of one colour class fall
 * into that rectangle. A tap is then injected through input, and the log shows which button was
 * reported. Positions come from the texts themselves, so the tests need no button coordinates.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/AlertController.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/Render/WindowDrawingTest.h"

namespace {

using render::Bitmap;
using Pixel = Bitmap::Pixel;
using Log = std::vector<std::string>;

// Both delegate interfaces use the same callback name, and the type of the first parameter picks
// the overload. The prefix in the log therefore tells an alert's button from a sheet's.
class Recorder : public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
public:
    Log log;
    void clickedButtonAtIndex(ui::AlertView&, long i) override {
        log.push_back("alert " + std::to_string(i));
    }
    void clickedButtonAtIndex(ui::ActionSheet&, long i) override {
        log.push_back("sheet " + std::to_string(i));
    }
};

// Counts pixels of a kind in a rectangle given in points (scale 2).
template <typename Test>
int count(const Bitmap& b, ui::Rect r, Test test) {
    int n = 0;
    // A rectangle of 10 x 5 points at the origin covers the pixel columns 0 to 19 and the rows 0
    // to 9. The far edges are also cut at the bitmap's size, and each bool from test adds 0 or 1.
    for (int y = int(r.y() * 2); y < int(r.maxY() * 2) && y < b.height(); ++y)
        for (int x = int(r.x() * 2); x < int(r.maxX() * 2) && x < b.width(); ++x) n += test(b.pixel(x, y));
    return n;
}

// Alpha is not looked at, so an untouched pixel with all channels zero counts as dark too.
bool dark(const Pixel& p) {
    return p.red < 90 && p.green < 90 && p.blue < 90;
}
// Green is left free, so (0, 122, 255) passes. The gap keeps out dull tones: (110, 110, 185) meets
// the first two limits but fails with 185 - 110 = 75.
bool blue(const Pixel& p) {
    return p.blue > 180 && p.red < 120 && p.blue - p.red > 80;
}
bool red(const Pixel& p) {
    return p.red > 180 && p.green < 120 && p.blue < 120;
}

// Where a view showing the text lies on the window, in points.
ui::Rect placeOf(const ui::EventInjector& input, const std::string& text) {
    // A missing text fails the test without stopping it, and the caller goes on with a default
    // rectangle. The null target asks for window coordinates.
    auto view = input.findText(text);
    EXPECT_TRUE(view) << text;
    return view ? view->convertRectToView(view->bounds(), nullptr) : ui::Rect{};
}

class AlertDrawingTest : public render_test::WindowDrawingTest {
protected:
    Bitmap shot(const char* name) {
        Bitmap b = render::Snapshot::render(*window);
        b.writePng(testing_support::outDir() / name);
        return b;
    }

    ui::EventInjector input;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AlertDrawingTest, AlertWithTwoButtonsIsDrawnOverADimmedWindowAndTakesTaps) {
    auto alert = ui::AlertView::create("更新失败", "是否重试？", recorder, "返回", {"重试"});
    alert->show();
    Bitmap b = shot("alert-two-buttons.png");

    // The window behind is dimmed; the panel in the middle is light.
    Pixel corner = b.pixel(4, 4);
    // Both bounds count: the same pixel reads 255 once the alert is gone, so a value between them
    // shows a white window under a half-dark layer, neither untouched nor blacked out.
    EXPECT_LT(corner.red, 200);
    EXPECT_GT(corner.red, 100);
    ui::Rect title = placeOf(input, "更新失败"), message = placeOf(input, "是否重试？");
    ui::Rect back = placeOf(input, "返回"), retry = placeOf(input, "重试");
    EXPECT_GT(count(b, title, dark), 40);
    EXPECT_GT(count(b, message, dark), 20);
    // Side by side under the message, the cancel button on the left, both in the tint colour.
    EXPECT_GT(back.y(), message.maxY());
    EXPECT_DOUBLE_EQ(back.y(), retry.y());
    EXPECT_LT(back.maxX(), retry.midX());
    EXPECT_GT(count(b, back, blue), 20);
    EXPECT_GT(count(b, retry, blue), 20);
    // The title is centred to within 10 points of x = 160.
    EXPECT_GT(title.midX(), 150);
    EXPECT_LT(title.midX(), 170);

    // A tap at the place of "重试" reaches the delegate with its number, and the alert goes.
    EXPECT_TRUE(input.tap({retry.midX(), retry.midY()}));
    EXPECT_EQ(recorder->log, (Log{"alert 1"}));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(input.findText("更新失败"));
    Bitmap after = shot("alert-gone.png");
    Pixel clear = after.pixel(4, 4);
    EXPECT_EQ(clear.red, 255);
}

TEST_F(AlertDrawingTest, SheetWithFourButtonsRisesFromTheBottomInThePlatformOrder) {
    auto sheet = ui::ActionSheet::create("保存图片", recorder, "取消", "删除", {"保存到相册", "分享"});
    sheet->showInView(root->view());
    Bitmap b = shot("sheet-four-buttons.png");

    ui::Rect title = placeOf(input, "保存图片");
    // Listed in the expected order from top to bottom, so the loops below can compare neighbours.
    // The cancel title is passed to create before the destructive one, yet it must come last here.
    std::vector<ui::Rect> rows = {placeOf(input, "删除"), placeOf(input, "保存到相册"),
                                  placeOf(input, "分享"), placeOf(input, "取消")};
    EXPECT_GT(count(b, title, [](const Pixel& p) { return p.red < 200; }), 20);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].y(), rows[i - 1].maxY() - 0.5) << i;
    // At the bottom of the screen, the cancel button last and apart from the others.
    EXPECT_GT(rows[3].maxY(), 540);
    EXPECT_GT(rows[3].y(), rows[2].maxY() + 4);
    EXPECT_GT(title.y(), 250);
    EXPECT_GT(count(b, rows[0], red), 20);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(count(b, rows[i], blue), 20) << i;

    EXPECT_TRUE(input.tapText("分享"));
    // Counted from 0, the index agrees with the place in rows: "删除" is 0, "保存到相册" 1 and "分享" 2.
    EXPECT_EQ(recorder->log, (Log{"sheet 2"}));
    EXPECT_FALSE(input.findText("保存到相册"));
}

TEST_F(AlertDrawingTest, AlertControllerShowsItsActionsAndAPointTapRunsTheHandler) {
    Log handled;
    auto controller = ui::AlertController::create("提示", "确定删除？", ui::AlertControllerStyle::Alert);
    // The cancel action is added first but expected at the bottom further down, so its style and
    // not the order of adding decides its place.
    for (const char* t : {"取消", "删除", "稍后"})
        controller->addAction({t,
                               std::string(t) == "取消"   ? ui::AlertActionStyle::Cancel
                               : std::string(t) == "删除" ? ui::AlertActionStyle::Destructive
                                                          : ui::AlertActionStyle::Default,
                               [&](const ui::AlertAction& a) { handled.push_back(a.title); }});
    root->presentViewController(controller, false);
    Bitmap b = shot("alert-controller.png");
    ui::Rect cancel = placeOf(input, "取消"), remove = placeOf(input, "删除"), later = placeOf(input, "稍后");
    // Three actions stack, the cancel one last.
    EXPECT_LT(remove.maxY(), later.y() + 0.5);
    EXPECT_LT(later.maxY(), cancel.y() + 0.5);
    EXPECT_GT(count(b, remove, red), 20);
    EXPECT_GT(count(b, placeOf(input, "提示"), dark), 20);
    EXPECT_TRUE(input.tap({later.midX(), later.midY()}));
    EXPECT_EQ(handled, (Log{"稍后"}));
    // Running a handler also dismisses the controller, without a call from the test.
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
