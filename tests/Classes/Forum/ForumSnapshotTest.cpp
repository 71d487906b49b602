// Pictures of the forum screens as a person sees them (build/default/out/forum-*.png), with the
// pixels each must show.
#include <gtest/gtest.h>

#include "Classes/Forum/ForumValues.h"
#include "Classes/Forum/SideDrawerController.h"
#include "Classes/Forum/TiebaGalleryView.h"
#include "Classes/Forum/TiebaGoPageInputView.h"
#include "Classes/Forum/TiebaInputView.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaSendTopicView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/Forum/TiebaView.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Image.h"
#include "tests/Classes/Forum/ForumTestBase.h"
#include "tests/support/PixelChecks.h"

namespace {

// Draws the forum's screens, from the home page to the picture viewer, and checks colours and
// pictures at places worked out from the layout. SetUp replaces the text measurer after the base
// has set up the forum, so text is laid out with Pango. A test pushes a screen, drives it through
// its own button methods and calls shoot, then asks at and near for single points, marked for
// areas holding text or a picture, and showsItsPicture for buttons. Screens opened without signIn
// are shown to nobody signed in.
class ForumSnapshotTest : public ForumTestBase {
protected:
    void SetUp() override {
        ForumTestBase::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    }
    // Moves the clock two seconds on, so a state that times out within them is gone from the
    // picture. A failed write is reported and the pixel checks still run, on a bitmap rendered
    // separately from the file.
    render::Bitmap shoot(const std::string& name) {
        settle();
        advance(2);  // toasts and animations over
        settle();
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("forum-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
    // The bitmap holds two pixels for a point in both directions, and fractions are cut off: point
    // (5, 30) is pixel (10, 60), and (52.5, 30) is (105, 60).
    static render::Bitmap::Pixel at(const render::Bitmap& shot, double x, double y) {
        return shot.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    // A channel may differ by at most 9, so 0x8B (139) accepts 130 to 148. All three channels have
    // to fit.
    static bool near(render::Bitmap::Pixel p, int r, int g, int b) {
        return std::abs(p.red - r) < 10 && std::abs(p.green - g) < 10 && std::abs(p.blue - b) < 10;
    }
    // Some pixel of the area is far from the colour (text or a picture is drawn there).
    static bool marked(const render::Bitmap& shot, ui::Rect area, int r, int g, int b) {
        // Half a point is one pixel, so no pixel of the area is skipped. The search ends at the
        // first one that differs, and an empty area gives false. The colour passed in must be the
        // background, since another one would make even a blank area count as marked.
        for (double y = area.y(); y < area.maxY(); y += 0.5)
            for (double x = area.x(); x < area.maxX(); x += 0.5)
                if (!near(at(shot, x, y), r, g, b)) return true;
        return false;
    }
    // The button shows the package picture, and no words, where it places its picture.
    static testing::AssertionResult showsItsPicture(const render::Bitmap& shot, ui::Button& button,
                                                    const std::string& name) {
        // A button with words fails before its pixels are looked at. Otherwise the picture is
        // compared at the button's imageRect, moved into window points.
        if (!button.currentTitle().empty())
            return testing::AssertionFailure()
                   << name << "'s button shows \"" << button.currentTitle() << "\"";
        return testing_support::showsPicture(shot, name,
                                             testing_support::onWindow(button, button.imageRect()));
    }
};

// The forum's bar colour 8B5E3C.
constexpr int kBarR = 0x8B, kBarG = 0x5E, kBarB = 0x3C;

TEST_F(ForumSnapshotTest, HomeWithTheDrawerOpen) {
    signIn();
    // The key ends in 31, the id signIn uses by default. A last read time in 2000 lies before the
    // forum's messages, so the menu button carries the badge that the checks below allow for.
    ns::UserDefaults::standardUserDefaults().setObject(
        ns::Dictionary{{"lastReadTime", "2000-01-01 00:00:00"}}, "Tieba_LastReadTime31");
    auto drawer = std::dynamic_pointer_cast<SideDrawerController>(
        ScreenDirectory::open(screens::forum::forum, forumPage));
    push(drawer);
    advance(0.5);
    auto closed = shoot("home");
    EXPECT_TRUE(near(at(closed, 5, 30), kBarR, kBarG, kBarB));
    auto forum = std::dynamic_pointer_cast<TiebaView>(drawer->centerViewController());
    ASSERT_TRUE(forum);
    EXPECT_TRUE(showsItsPicture(closed, *forum->sendButton(), "icon_send_frs_bar.png"));
    // The new-message badge covers the right half of the menu's picture.
    const ui::Rect menuPicture =
        testing_support::onWindow(*forum->menuButton(), forum->menuButton()->imageRect());
    // The menu button cannot go through showsItsPicture, which compares the whole picture. Its
    // title is checked here, and then just the left 15 points of the picture.
    EXPECT_TRUE(forum->menuButton()->currentTitle().empty());
    EXPECT_TRUE(testing_support::showsPicture(
        closed, *ui::Image::imageNamed("icon_more_frs_bar.png"), menuPicture, "icon_more_frs_bar.png",
        ui::Rect{menuPicture.x(), menuPicture.y(), 15, menuPicture.height()}));
    EXPECT_TRUE(showsItsPicture(closed, *forum->freshButton(), "pic_icon_fresh.png"));
    EXPECT_TRUE(marked(closed, {0, 64, 320, 150}, 0xfc, 0xfc, 0xfd)) << "the banner";
    // The list's first card is placed by sums: 64 + 195 + 68 = 327 is where the gap above it
    // begins. The gap is probed at y 330 and the text is looked for from y 357.
    EXPECT_TRUE(marked(closed, {20, 64 + 195 + 34 * 2 + 30, 280, 60}, 0xfc, 0xfc, 0xfc))
        << "the first card's text";
    EXPECT_TRUE(near(at(closed, 160, 64 + 195 + 34 * 2 + 3), 0xeb, 0xed, 0xf0))
        << "the gap above the first card";

    drawer->openRightDrawer();
    // Lets the slide run its full time. The menu is then probed at x 200 and 250, while x 30 must
    // still show the forum's bar, because the moved screen keeps a strip at the left.
    advance(SideDrawerController::kSlideDuration);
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
    EXPECT_TRUE(showsItsPicture(shot, *topic->hostButton(), "icon_floor_host_n.png"));
    const ui::Rect header = topic->headerView()->frame();
    // A 320 x 180 picture shown 290 wide is 290 * 180 / 320 = 163.1 points high, so four take
    // about 652.5. The bound of 720 is thus passed only if the title, the text and the gaps add
    // more than 67 points.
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
    // The reply to locate. Its tint is expected right below the floor's own view, so it has to be
    // the first reply row.
    floor->locationReplyId = "60000300101";
    auto screen = std::make_shared<TiebaReplyView>(info, floor, 1, true);
    push(screen);
    auto shot = shoot("floor");
    EXPECT_TRUE(near(at(shot, 5, 30), kBarR, kBarG, kBarB));
    EXPECT_TRUE(marked(shot, {55, 64 + 13, 200, 20}, 255, 255, 255)) << "the author";
    // The replies begin where the floor's detail view ends, so its real height is used instead of
    // a fixed number. The tint is probed at x 300, to the right of the area searched for the line.
    const double rows = 64 + screen->commentDetailView()->frame().height();
    EXPECT_TRUE(near(at(shot, 300, rows + 3), 0xfd, 0xfd, 0xf1)) << "the located reply's tint";
    EXPECT_TRUE(marked(shot, {55, rows, 250, 30}, 0xfd, 0xfd, 0xf1)) << "its line";
}

TEST_F(ForumSnapshotTest, ThePageJumpField) {
    auto topic = std::make_shared<TiebaTopicView>(info, "52001", "600003", std::nullopt);
    push(topic);
    // The page field is reached as a user would reach it: the topic's menu is opened first, then
    // its page entry is chosen, and after that goPageInputView holds the bar.
    topic->topicMoreBtn();
    topic->topicMoreViewGoPage();
    topic->goPageInputView()->textFieldView()->setText("12");
    auto shot = shoot("page-jump");
    auto bar = topic->goPageInputView();
    ASSERT_TRUE(bar);
    // The bar's frame is measured in a view that begins 20 points below the window's top. With a
    // keyboard of 216 points, the keyboard starts at 568 - 20 - 216 = 332 in that view, and the
    // bar has to start above it.
    const double top = 20 + bar->frame().y();
    EXPECT_LT(bar->frame().y(), 568 - 20 - 216) << "it rides on the keyboard";
    EXPECT_TRUE(near(at(shot, 100, top + 5), 0x2c, 0x31, 0x43));
    EXPECT_TRUE(marked(shot, {110, top + 10, 100, 25}, 0x2c, 0x31, 0x43)) << "第 12 页";
    EXPECT_TRUE(showsItsPicture(shot, *bar->cancelButton(), "close_icon_normal.png"));
    EXPECT_TRUE(showsItsPicture(shot, *bar->okButton(), "ok_icon_normal.png"));
}

// The comment input of topic 600005, opened; its bar's top in window points.
std::shared_ptr<TiebaInputView> openInput(const std::shared_ptr<TiebaTopicView>& topic) {
    // commentBtn puts the input among sView's subviews, where it is found by its type. Null is
    // returned when there is none, so the caller has to check before using it.
    topic->commentBtn();
    for (const auto& view : topic->sView()->subviews())
        if (auto input = std::dynamic_pointer_cast<TiebaInputView>(view)) return input;
    return nullptr;
}

TEST_F(ForumSnapshotTest, TheInputWithTheEmoteKeyboardAndWithPhotos) {
    signIn();
    auto topic = std::make_shared<TiebaTopicView>(info, "52001", "600005", std::nullopt);
    push(topic);
    auto input = openInput(topic);
    ASSERT_TRUE(input);
    input->inputTextView()->setText("好茶 #(赞)");
    // The text was set from code, so the test reports the change itself before the emote panel is
    // opened.
    input->textViewDidChange(*input->inputTextView());
    input->emoteBtn();
    auto emotes = shoot("input-emotes");
    // The panel starts below the 44-point bar of the input. The bar and the panel together must
    // end exactly at the lower edge of sView, which the next line checks.
    const double panel = 20 + input->frame().y() + 44;
    EXPECT_DOUBLE_EQ(input->frame().maxY(), topic->sView()->bounds().height());
    EXPECT_TRUE(near(at(emotes, 300, panel + 5), 0xf5, 0xf5, 0xf5)) << "the panel";
    EXPECT_TRUE(marked(emotes, {12, panel + 20, 32, 32}, 0xf5, 0xf5, 0xf5)) << "the first key's face";
    EXPECT_TRUE(marked(emotes, {90, panel - 34, 150, 24}, 255, 255, 255)) << "the text in the bar";

    input->photoBtn();
    input->photoInputView()->addPhoto(ui::Image::imageWithColor(ui::Color::redColor(), {400, 300}));
    input->photoInputView()->addPhoto(ui::Image::imageWithColor(ui::Color::blueColor(), {300, 400}));
    auto photos = shoot("input-photos");
    // The panel value was worked out while the emotes were shown and is used again here, so
    // changing to the photos must leave the bar at the same height. The thumbnails are probed 108
    // - 25 = 83 points below the panel's top, 104 points apart.
    const double thumbs = panel + 216 / 2.0 - 25;
    EXPECT_TRUE(near(at(photos, 52, thumbs), 255, 0, 0)) << "the first photo";
    EXPECT_TRUE(near(at(photos, 104 + 52, thumbs), 0, 0, 255)) << "the second photo";
    EXPECT_TRUE(near(at(photos, 26, panel - 44 + 10), 255, 0, 0)) << "the count badge";
}

TEST_F(ForumSnapshotTest, TheReportComposer) {
    signIn();
    TiebaTopicInfo reported;
    reported.tiebaId = "52001";
    reported.topicId = "600005";
    reported.title = "晒晒我的茶席";
    // With kReport the composer fills in the title and the text from the reported topic. The
    // checks below find both without the test typing anything.
    auto composer = std::make_shared<TiebaSendTopicView>(info, reported, TiebaSendTopicView::kReport);
    push(composer);
    auto shot = shoot("composer");
    EXPECT_TRUE(near(at(shot, 5, 30), kBarR, kBarG, kBarB));
    EXPECT_TRUE(marked(shot, {260, 20, 60, 44}, kBarR, kBarG, kBarB)) << "发贴";
    EXPECT_TRUE(marked(shot, {10, 64, 200, 44}, 255, 255, 255)) << "the title";
    EXPECT_TRUE(marked(shot, {15, 64 + 45, 250, 60}, 255, 255, 255)) << "the report's text";
    // This check asks only that the point 22 points above the lower edge is not white, so it does
    // not fix the input bar's colour.
    EXPECT_FALSE(near(at(shot, 160, 568 - 22), 255, 255, 255)) << "the input bar";
}

TEST_F(ForumSnapshotTest, ThePictureViewer) {
    std::vector<TiebaImgInfo> pictures;
    for (const char* name : {"garden", "shop", "spring"})
        pictures.push_back({server.baseUrl() + "forum/" + name + ".png", 0, 0});
    // The index counts from zero, so 1 opens the second of three pictures and the label reads 2/3.
    auto gallery = std::make_shared<TiebaGalleryView>(pictures, 1);
    push(gallery);
    // The picture arrives from the server later, and the loop has to be drained for it to reach
    // the view. Without this wait the shot could show plain black, and the marked check would
    // fail.
    ASSERT_TRUE(runUntil([&] {
        loop().drain();
        return gallery->currentScrollView()->contextImageView()->image() != nullptr;
    }));
    auto shot = shoot("gallery");
    EXPECT_TRUE(near(at(shot, 2, 2), 0, 0, 0)) << "black around the picture";
    EXPECT_TRUE(marked(shot, {0, 200, 320, 168}, 0, 0, 0)) << "the picture";
    EXPECT_TRUE(marked(shot, {140, 568 - 34, 40, 14}, 0, 0, 0)) << "2/3";
    EXPECT_EQ(gallery->imageLabel()->text(), "2/3");
}

}  // namespace
