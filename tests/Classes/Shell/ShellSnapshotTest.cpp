/*
 * Draws two shell screens into PNG files for a person, and checks a few points of them so that a
 * broken drawing also fails by itself. Each test builds its views straight into the fixture's
 * window, with no page controller, then renders them with the real text measurer in place of the
 * fixed one. Rendering gives two pixels per point, so the checks convert between the two. The
 * password test also swaps the main bundle's folder, which is put back afterwards.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "Classes/Config/BottomTabbarInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/BottomTabbarView.h"
#include "Classes/Shell/PassWordView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace {

// Pictures for a person to look at: the sample app's tab bar at the foot of a page, and the
// password screen over a page.
class ShellSnapshotTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        // PasswordScreen points the main bundle at a temporary folder that is gone once its body
        // ends, so TearDown needs the earlier path to restore.
        savedBundle = ns::Bundle::mainBundle().resourcePath();
    }
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        ShellTest::TearDown();
    }
    std::filesystem::path savedBundle;
};

TEST_F(ShellSnapshotTest, PageWithTheSampleTabBar) {
    std::string builtApp = (testing_support::sourceDir() / "Resources/BuiltApp").string();
    state().clientResourcesDir = builtApp;
    app().tab2CurSelectIndex = 1;
    auto info = BottomTabbarInfoJson().parserJson("foot_3001.json", builtApp);
    ASSERT_EQ(info->items.size(), 4u);

    auto page = ui::View::create({0, 20, 320, 548});
    page->setBackgroundColor(ui::Color::rgba(0.97, 0.95, 0.89));
    auto heading = ui::Label::create({20, 40, 280, 30});
    heading->setText("茶单 Menu");
    heading->setFont(ui::Font::boldSystemFont(20));
    page->addSubview(heading);
    // The bar is 49 high, so it starts at 499 in the page and ends exactly at the page's foot,
    // 548.
    auto bottom = ui::View::create({0, 548 - 49, 320, 49});
    auto bar = BottomTabbarView::create({0, 0, 320, 49}, info, {});
    bottom->addSubview(bar);
    page->addSubview(bottom);
    window->addSubview(page);
    // No view controller surrounds the bar here to pass this call on, so the test makes it.
    bar->viewWillAppear();

    ui::EventInjector input(window);
    for (const auto& item : info->items) EXPECT_TRUE(input.findText(item->text1)) << item->text1;
    auto file = testing_support::outDir() / "shell-page-tabbar.png";
    ASSERT_TRUE(render::Snapshot::writePng(*window, file));
    auto shot = render::Snapshot::render(*bar);
    // 320 points give 640 pixels. Pixel (80, 90) is point (40, 45), still inside the bar's 49
    // points.
    EXPECT_EQ(shot.width(), 640);
    EXPECT_NE(shot.pixel(80, 90).alpha, 0);  // the bar's background picture is drawn
}

TEST_F(ShellSnapshotTest, PasswordScreen) {
    // The application package's pictures of the screen, drawn for this picture.
    testing_support::TempDir bundle;
    writePicture(bundle.path(), "sys_pass_bg.jpg", 320, 548, ui::Color::rgba(0.93, 0.93, 0.95));
    writePicture(bundle.path(), "sys_more_topbg.png", 320, 44, ui::Color::rgba(0.2, 0.3, 0.45));
    writePicture(bundle.path(), "sys_more_back.png", 24, 24, ui::Color::whiteColor());
    writePicture(bundle.path(), "sys_pass_input.png", 275, 53, ui::Color::whiteColor());
    writePicture(bundle.path(), "sys_pass_dot.png", 18, 18, ui::Color::blackColor());
    writePicture(bundle.path(), "sys_pass_wrong.png", 120, 30, ui::Color::rgba(0.8, 0.1, 0.1));
    ns::Bundle::mainBundle().setResourcePath(bundle.path());

    auto page = ui::View::create({0, 20, 320, 548});
    window->addSubview(page);
    auto view = PassWordView::create({0, 0, 320, 548}, {}, false);
    // Four digits, so "25" leaves the entry half done, and the later "11" completes 2511, which
    // does not match.
    view->setPassWord("2580");
    page->addSubview(view);
    ui::EventInjector input(window);
    input.typeText("25");
    ASSERT_TRUE(view->dotViews()[0]->image());
    ASSERT_TRUE(render::Snapshot::writePng(*window, testing_support::outDir() / "shell-password.png"));
    // Points of the window: the page lies 20 below its top.
    auto at = [&](double x, double y) {
        // Takes page points: (300, 22) becomes window point (300, 42) and pixel (600, 84). Each
        // call renders the window anew, so it shows the state at that moment.
        return render::Snapshot::render(*window).pixel(int(2 * x), int(2 * (y + 20)));
    };
    auto looks = [](const render::Bitmap::Pixel& p, int r, int g, int b) {
        // The margin of 3 absorbs rounding and picture compression. The expected values are the
        // colours above times 255: 0.2, 0.3 and 0.45 give 51, 77 and 115.
        return std::abs(p.red - r) <= 3 && std::abs(p.green - g) <= 3 && std::abs(p.blue - b) <= 3;
    };
    EXPECT_TRUE(looks(at(300, 22), 51, 77, 115)) << "the top bar";
    // 22.5 is the left edge of a 275-wide box centred in 320, and the second number is a dot's
    // middle inside that box.
    EXPECT_TRUE(looks(at(22.5 + 31.5, 125 + 27), 0, 0, 0)) << "the first dot";
    EXPECT_TRUE(looks(at(22.5 + 102.5, 125 + 27), 0, 0, 0)) << "the second dot";
    EXPECT_TRUE(looks(at(22.5 + 172.5, 125 + 27), 255, 255, 255)) << "no third dot on the white box";
    EXPECT_TRUE(looks(at(160, 300), 237, 237, 242)) << "the screen's picture";
    // The same point is read again after the wrong code, so this shows that the red there comes
    // from the failed entry.
    EXPECT_TRUE(looks(at(104, 210), 237, 237, 242)) << "no wrong picture yet";
    input.typeText("11");
    ASSERT_TRUE(render::Snapshot::writePng(*window, testing_support::outDir() / "shell-password-wrong.png"));
    EXPECT_TRUE(looks(at(104, 210), 204, 26, 26)) << "the wrong picture";
    EXPECT_TRUE(looks(at(22.5 + 243.5, 125 + 27), 0, 0, 0)) << "all four dots";
}

}  // namespace
