// Pictures of the forum screens as a person sees them (build/default/out/forum-*.png), with the
// pixels each must show.
#include <gtest/gtest.h>

#include "Classes/Forum/SideDrawerController.h"
#include "Classes/Forum/TiebaGoPageInputView.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/Forum/TiebaView.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

class ForumSnapshotTest : public ForumTestBase {
protected:
    void SetUp() override {
        ForumTestBase::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    }
    render::Bitmap shoot(const std::string& name) {
        settle();
        advance(2);  // toasts and animations over
        settle();
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("forum-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
    static render::Bitmap::Pixel at(const render::Bitmap& shot, double x, double y) {
        return shot.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    static bool near(render::Bitmap::Pixel p, int r, int g, int b) {
        return std::abs(p.red - r) < 10 && std::abs(p.green - g) < 10 && std::abs(p.blue - b) < 10;
    }
    // Some pixel of the area is far from the colour (text or a picture is drawn there).
    static bool marked(const render::Bitmap& shot, ui::Rect area, int r, int g, int b) {
        for (double y = area.y(); y < area.maxY(); y += 0.5)
            for (double x = area.x(); x < area.maxX(); x += 0.5)
                if (!near(at(shot, x, y), r, g, b)) return true;
        return false;
    }
};

// The forum's bar colour 8B5E3C.
constexpr int kBarR = 0x8B, kBarG = 0x5E, kBarB = 0x3C;

TEST_F(ForumSnapshotTest, HomeWithTheDrawerOpen) {
    signIn();
    ns::UserDefaults::standardUserDefaults().setObject(
        ns::Dictionary{{"lastReadTime", "2000-01-01 00:00:00"}}, "Tieba_LastReadTime31");
    auto drawer = std::dynamic_pointer_cast<SideDrawerController>(
        ScreenDirectory::open(screens::forum::forum, forumPage));
    push(drawer);
    advance(0.5);
    auto closed = shoot("home");
    EXPECT_TRUE(near(at(closed, 5, 30), kBarR, kBarG, kBarB));
    EXPECT_TRUE(marked(closed, {0, 64, 320, 150}, 0xfc, 0xfc, 0xfd)) << "the banner";
    EXPECT_TRUE(marked(closed, {20, 64 + 195 + 34 * 2 + 30, 280, 60}, 0xfc, 0xfc, 0xfc))
        << "the first card's text";
    EXPECT_TRUE(near(at(closed, 160, 64 + 195 + 34 * 2 + 3), 0xeb, 0xed, 0xf0))
        << "the gap above the first card";

    drawer->openRightDrawer();
    auto open = shoot("home-drawer");
    EXPECT_TRUE(near(at(open, 200, 400), 0x2c, 0x31, 0x43)) << "the menu";
    EXPECT_TRUE(near(at(open, 250, 20 + 10), 0x20, 0x23, 0x2d)) << "its first section header";
    EXPECT_TRUE(marked(open, {75, 20 + 25, 100, 49}, 0x2c, 0x31, 0x43)) << "我的主题";
    EXPECT_TRUE(near(at(open, 30, 30), kBarR, kBarG, kBarB)) << "the forum moved aside";
}

TEST_F(ForumSnapshotTest, ATopicWithPictures) {
    signIn();
    auto topic = std::make_shared<TiebaTopicView>(info, "52001", "600003", std::nullopt);
    push(topic);
    auto shot = shoot("topic");
    EXPECT_TRUE(near(at(shot, 5, 30), kBarR, kBarG, kBarB));
    const ui::Rect header = topic->headerView()->frame();
    EXPECT_GT(header.height(), 4 * 180.0) << "four pictures of 320 x 180 shown 290 wide";
    EXPECT_TRUE(marked(shot, {15, 64 + 60, 290, 30}, 255, 255, 255)) << "the title";
    // The first picture lies under the title and text; some of it is in view.
    EXPECT_TRUE(marked(shot, {15, 64 + 200, 290, 200}, 255, 255, 255)) << "a picture";
    EXPECT_TRUE(marked(shot, {0, 568 - 44, 320, 44}, 0xf5, 0xf7, 0xfa)) << "the bottom bar's titles";
}

TEST_F(ForumSnapshotTest, AFloorWithItsReplies) {
    signIn();
    auto floor = std::make_shared<TiebaCommentInfo>();
    floor->tiebaId = "52001";
    floor->topicId = "600003";
    floor->commentId = "600003001";
    floor->locationReplyId = "60000300101";
    auto screen = std::make_shared<TiebaReplyView>(info, floor, 1, true);
    push(screen);
    auto shot = shoot("floor");
    EXPECT_TRUE(near(at(shot, 5, 30), kBarR, kBarG, kBarB));
    EXPECT_TRUE(marked(shot, {55, 64 + 13, 200, 20}, 255, 255, 255)) << "the author";
    const double rows = 64 + screen->commentDetailView()->frame().height();
    EXPECT_TRUE(near(at(shot, 300, rows + 3), 0xfd, 0xfd, 0xf1)) << "the located reply's tint";
    EXPECT_TRUE(marked(shot, {55, rows, 250, 30}, 0xfd, 0xfd, 0xf1)) << "its line";
}

TEST_F(ForumSnapshotTest, ThePageJumpField) {
    auto topic = std::make_shared<TiebaTopicView>(info, "52001", "600003", std::nullopt);
    push(topic);
    topic->topicMoreBtn();
    topic->topicMoreViewGoPage();
    topic->goPageInputView()->textFieldView()->setText("12");
    auto shot = shoot("page-jump");
    auto bar = topic->goPageInputView();
    ASSERT_TRUE(bar);
    const double top = 20 + bar->frame().y();
    EXPECT_LT(bar->frame().y(), 568 - 20 - 216) << "it rides on the keyboard";
    EXPECT_TRUE(near(at(shot, 100, top + 5), 0x2c, 0x31, 0x43));
    EXPECT_TRUE(marked(shot, {110, top + 10, 100, 25}, 0x2c, 0x31, 0x43)) << "第 12 页";
}

}  // namespace
