// Pictures of the sharing, recommendation and function screens as a person sees them
// (build/default/out/share-*.png), with the pixels each must show.
#include <gtest/gtest.h>

#include "Classes/Config/FunMapItem.h"
#include "Classes/Config/FunVideoInfo.h"
#include "Classes/ShareAndFunctions/FunMapViewController.h"
#include "Classes/ShareAndFunctions/FunVideoController.h"
#include "Classes/ShareAndFunctions/RecommendDetailView.h"
#include "Classes/ShareAndFunctions/RecommendGalleryView.h"
#include "Classes/ShareAndFunctions/RecommendMainView.h"
#include "Classes/ShareAndFunctions/RecommendScreen.h"
#include "Classes/ShareAndFunctions/RecommendSubjectView.h"
#include "Classes/ShareAndFunctions/ShareView.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/WebView.h"
#include "tests/Classes/ShareAndFunctions/ShareTestBase.h"

namespace {

// Renders whole screens into bitmaps and checks colours or drawn content at chosen places. A test
// presents its screen on page, or pushes it onto the wallNav that openWall leaves behind, and then
// calls shoot, which waits, writes a PNG for people to look at and returns a bitmap for the
// checks. Places are given in points of a 320 by 568 screen, and at turns them into pixels. near
// compares one pixel with an expected colour, while marked only proves that an area is not
// uniform, so it suits icons and text whose exact look may change.
class ShareSnapshotTest : public ShareTestBase {
protected:
    void SetUp() override {
        ShareTestBase::SetUp();
        // Comes after the base set-up, so a measurer installed there is replaced, and before the
        // tests build their views, whose text is then measured with Pango.
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    }
    // Writes the window once the pictures from the server have arrived, and returns it.
    render::Bitmap shoot(const std::string& name) {
        // What arrives in the first wait may start animations or more loading. The clock then
        // moves on two seconds, and the second wait takes in whatever that released.
        settle();
        advance(2);
        settle();
        // A failed write is reported but does not stop the test, as the checks read the separate
        // rendering returned below.
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("share-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
    static render::Bitmap::Pixel at(const render::Bitmap& shot, double x, double y) {
        // The bitmap has two pixels to a point, so (53.5, 84) reads pixel (107, 168). Fractions
        // left after doubling are cut off.
        return shot.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    static bool near(render::Bitmap::Pixel p, int r, int g, int b, int within = 40) {
        // Each channel must differ by less than within, so with the default 40 a difference of 39
        // passes and 40 fails.
        return std::abs(p.red - r) < within && std::abs(p.green - g) < within &&
               std::abs(p.blue - b) < within;
    }
    // Some pixel of the area differs from the one at its top left (something is drawn there).
    static bool marked(const render::Bitmap& shot, ui::Rect area) {
        // The top left pixel stands for the background, so an area should start outside the thing
        // it looks for. A single odd pixel is enough to pass.
        const auto first = at(shot, area.x(), area.y());
        // Half a point is one pixel, so the scan visits every pixel of the area and not every
        // second one.
        for (double y = area.y(); y < area.maxY(); y += 0.5)
            for (double x = area.x(); x < area.maxX(); x += 0.5)
                if (!(at(shot, x, y) == first)) return true;
        return false;
    }
    std::shared_ptr<RecommendMainView> openWall() {
        auto wall = RecommendMainView::create();
        wallNav = ui::NavigationController::create(wall);
        wallNav->setNavigationBarHidden(true);
        page->presentViewController(wallNav, false);
        loop().drain();
        return wall;
    }
    // Kept as a member so that a test can push further screens after openWall has returned.
    std::shared_ptr<ui::NavigationController> wallNav;
};

TEST_F(ShareSnapshotTest, TheShareSheetShowsSixChannelsOverTheDimmedScreen) {
    auto& state = AppState::shared();
    state.weixinAppID = "wx1";
    state.sinaAppID = "s1";
    page->view()->setBackgroundColor(ui::Color::whiteColor());
    auto shade = ui::View::create(page->view()->bounds());
    shade->setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.7));
    // Starts hidden, so the dimmed pixel checked below also proves that showing the sheet reveals
    // its backdrop.
    shade->setHidden(true);
    page->view()->addSubview(shade);
    auto sheet = ShareView::create(page->view()->bounds());
    sheet->setBlurView(shade);
    page->view()->addSubview(sheet);
    sheet->shareContentViewMoveUp();
    const auto shot = shoot("sheet");
    // The sheet's content is 340 points high and sits at the bottom of the screen, so its top is
    // at 228.
    const double top = 568 - 340;
    // White under black of 0.7 opacity keeps 0.3 of its light: 255 * 0.3 = 76.5, about 77.
    EXPECT_TRUE(near(at(shot, 10, 100), 77, 77, 77)) << "the white screen behind, dimmed";
    // The button's centre is at (68, 77) in the content, and the sample lies 15 points to its
    // left.
    EXPECT_TRUE(near(at(shot, 68 - 15, top + 77), 0x3f, 0xb5, 0x3f)) << "WeChat friends in green";
    EXPECT_TRUE(near(at(shot, 68 - 15, top + 178), 0x8a, 0x8f, 0x96, 60))
        << "Qzone grey: the app has no QQ id";
    EXPECT_TRUE(marked(shot, {130, top, 60, 15})) << "the tip";
    EXPECT_TRUE(marked(shot, {38, top + 108, 60, 14})) << "the label under WeChat friends";
    EXPECT_TRUE(marked(shot, {136, top + 256, 47, 47})) << "the close button";
}

TEST_F(ShareSnapshotTest, TheWallsThreeTabs) {
    auto wall = openWall();
    for (int tab = 1; tab <= 3; ++tab) {
        SCOPED_TRACE(tab);
        wall->selectTab(tab);
        const auto shot = shoot("wall-tab" + std::to_string(tab));
        EXPECT_TRUE(near(at(shot, 300, 10), 0xa4, 0x5a, 0x1c)) << "the bar picture";
        EXPECT_TRUE(marked(shot, {60, 20, 200, 44})) << "the title";
        // The tabs are thirds of the 320 point width, about 106.7 each, so the samples fall near
        // their middles at x = 53.5, 160.2 and 266.9.
        EXPECT_TRUE(near(at(shot, 53.5 + (tab - 1) * 106.7, 84), 0xf2, 0xa7, 0x42, 60)) << "the chosen tab";
        // Without the banner row the third tab's list starts 110 points higher, and the icon and
        // name areas move with it.
        const double firstRow = tab == 3 ? 100 : 210;  // the banner row comes first in the first two
        EXPECT_TRUE(marked(shot, {7, firstRow + 7, 57, 57})) << "an icon";
        EXPECT_TRUE(marked(shot, {71, firstRow + 3, 170, 30})) << "a name";
    }
}

TEST_F(ShareSnapshotTest, AnAppsDetailAndItsScreenshotGallery) {
    auto wall = openWall();
    settle();
    auto detail = std::make_shared<RecommendDetailView>();
    detail->setDetailDict(RecommendScreen::detailRequest("2001", "0"));
    wallNav->pushViewController(detail, false);
    loop().drain();
    auto shot = shoot("detail");
    // The areas below only mean something once the detail has loaded, so the test stops here if it
    // has no body.
    ASSERT_TRUE(detail->body());
    EXPECT_TRUE(near(at(shot, 300, 10), 0xa4, 0x5a, 0x1c));
    EXPECT_TRUE(marked(shot, {7, 76, 57, 57})) << "the icon";
    EXPECT_TRUE(marked(shot, {8, 162, 83, 124})) << "the first screenshot";
    EXPECT_TRUE(marked(shot, {7, 294, 100, 30})) << "简介";
    EXPECT_TRUE(marked(shot, {18, 414, 57, 57})) << "a related app";

    ui::Button* first = nullptr;
    // The strip may hold views other than buttons, so the cast filters them before the tag is
    // compared.
    for (const auto& v : detail->screenshotStrip()->subviews())
        if (auto b = std::dynamic_pointer_cast<ui::Button>(v); b && b->tag() == 1) first = b.get();
    ASSERT_TRUE(first);
    first->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    advance(0.5);
    shot = shoot("gallery");
    // The gallery must open at the screenshot that was tapped: tag 1 gives index 1.
    EXPECT_EQ(detail->galleryView()->shownIndex(), 1);
    EXPECT_TRUE(near(at(shot, 2, 2), 0, 0, 0, 8)) << "black around the picture";
    EXPECT_TRUE(marked(shot, {0, 100, 320, 368})) << "the screenshot";
}

TEST_F(ShareSnapshotTest, ASubjectList) {
    openWall();
    auto subject = std::make_shared<RecommendSubjectView>();
    subject->setSubjectId("301");
    wallNav->pushViewController(subject, false);
    loop().drain();
    const auto shot = shoot("subject");
    EXPECT_EQ(subject->tableView()->totalArray().size(), 10u);
    // The bar takes the top 64 points, so the first row's icon starts at 64 + 7 = 71.
    EXPECT_TRUE(marked(shot, {7, 64 + 7, 57, 57})) << "the first app's icon below the bar";
    EXPECT_TRUE(marked(shot, {260, 64 + 18, 50, 35})) << "its download button";
}

TEST_F(ShareSnapshotTest, TheMapAndVideoPages) {
    // The base set-up clears this colour. The hex pairs 5B, 7F and 3A are the channels expected in
    // the bars of both pages.
    AppState::shared().mcNavBgColor = "5B7F3A";
    auto item = std::make_shared<FunMapItem>();
    item->text = "茶馆";
    item->latitude = "23.1291";
    item->longitude = "113.3245";
    auto second = std::make_shared<FunMapItem>();
    second->text = "茶园";
    second->latitude = "23.20";
    second->longitude = "113.40";
    auto map = std::make_shared<FunMapViewController>(std::vector{item, second});
    page->presentViewController(map, false);
    auto shot = shoot("map");
    EXPECT_TRUE(near(at(shot, 300, 10), 0x5B, 0x7F, 0x3A, 8)) << "the module colour";
    EXPECT_TRUE(marked(shot, {60, 24, 200, 36})) << "地图导航";
    EXPECT_TRUE(marked(shot, {7, 27, 48, 30})) << "the close button";
    // The area runs from below the bar to the bottom edge: 64 + 504 = 568.
    EXPECT_TRUE(marked(shot, {0, 64, 320, 504})) << "the map with its pins";
    // The map has to go first, because the same page presents the video next.
    map->dismissViewController(false);
    loop().drain();

    auto info = std::make_shared<FunVideoInfo>();
    info->url = server.baseUrl() + "video.html";
    auto video = std::make_shared<FunVideoController>(info);
    page->presentViewController(video, false);
    loop().drain();
    // The page's content is handed over directly and its load ended by hand, so the picture does
    // not depend on what the address returns.
    video->webView()->loadHTMLString("<h1>冲泡视频</h1>");
    video->webView()->finishLoad();
    shot = shoot("video");
    EXPECT_TRUE(near(at(shot, 300, 10), 0x5B, 0x7F, 0x3A, 8));
    EXPECT_TRUE(marked(shot, {60, 24, 200, 36})) << "视频播放";
}

}  // namespace
