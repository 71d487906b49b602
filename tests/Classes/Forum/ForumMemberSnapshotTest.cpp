// Pictures of the member's own forum pages as a person sees them (build/default/out/forum-my-*.png),
// with the pixels each must show.
#include <gtest/gtest.h>

#include "Classes/Forum/ForumTopicRowCell.h"
#include "Classes/Forum/MemberMyTieBaViewViewController.h"
#include "Classes/Forum/TiebaMyCollectView.h"
#include "Classes/Forum/TiebaMyMessageCell.h"
#include "Classes/Forum/TiebaMyMessageView.h"
#include "Classes/Forum/TiebaMyReplyCell.h"
#include "Classes/Forum/TiebaMyTopicReplyView.h"
#include "Classes/Forum/TiebaMyTopicView.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Forum/ForumTestBase.h"
#include "tests/support/PixelChecks.h"

namespace {

using testing_support::at;
using testing_support::marked;
using testing_support::near;

// Draws the member's own forum pages with Pango text and probes points and small areas of the
// result. SetUp puts the bar colour, member 47 and the last read time in place before a test opens
// a screen. A test then pushes its screen, brings it into the wanted state and calls shoot, which
// writes a PNG for a person and returns a bitmap for the checks. Positions are window points: some
// are fixed sums of bar and row heights, others come from the live views through inWindow, so
// those follow the layout.
class ForumMemberSnapshotTest : public ForumTestBase {
protected:
    // The base SetUp has to run first: it clears mcNavBgColor, which is set again here, and it
    // builds forumPage, which is stored below as TieBaInfo. The key of the last read time ends in
    // the member's id, so it has to match the id given to signIn.
    void SetUp() override {
        ForumTestBase::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        AppState::shared().mcNavBgColor = "2E5E3E";
        signIn("47", "雨前");
        defaults().setObject(ns::Dictionary{{"lastReadTime", "2026-01-01 00:00:00"}}, "Tieba_LastReadTime47");
        // The member centre's colour, for the screens the hub opens.
        defaults().setObject(forumPage, "TieBaInfo");
    }
    render::Bitmap shoot(const std::string& name) {
        settle();
        advance(2);  // toasts and animations over
        settle();
        // A picture that cannot be written fails the test but does not stop it. The returned
        // bitmap is rendered from the window again, not read back from the file.
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("forum-my-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
    // A rectangle of a view in the window.
    ui::Rect inWindow(const std::shared_ptr<ui::View>& view) {
        // The size comes from the view's bounds, and its own origin is converted to a null target,
        // which stands for the window, so the positions of the parent views are counted in.
        const ui::Rect b = view->bounds();
        const ui::Point origin = view->convertPointToView({0, 0}, nullptr);
        return {origin.x, origin.y, b.width(), b.height()};
    }
};

TEST_F(ForumMemberSnapshotTest, TheHubWithTheMessageBadge) {
    auto hub = ScreenDirectory::open(screens::forum::myForum);
    push(hub);
    auto shot = shoot("hub");
    EXPECT_TRUE(near(at(shot, 5, 30), 0x2E, 0x5E, 0x3E)) << "the member centre's bar colour";
    // The fourth 44-point row below the spacer starts at 20 + 44 + 35 + 132 = 231. The badge is
    // therefore probed at y 252, and its count is looked for between y 247 and 257.
    const double row4 = 20 + 44 + 35 + 3 * 44;
    EXPECT_TRUE(near(at(shot, 282, row4 + 13 + 8), 0xf0, 0x48, 0x3c)) << "the red badge";
    EXPECT_TRUE(marked(shot, {282, row4 + 16, 12, 10}, 0xf0, 0x48, 0x3c)) << "its count";
    // The spacer is 35 points high and starts at y 64, so 17 points further down is its middle.
    EXPECT_TRUE(near(at(shot, 160, 20 + 44 + 17), 0xf0, 0xef, 0xed)) << "the grey spacer row";
    EXPECT_TRUE(marked(shot, {15, row4 + 7, 30, 30}, 0xff, 0xff, 0xff)) << "the messages row's picture";
}

TEST_F(ForumMemberSnapshotTest, MyTopicsAndMyReplies) {
    auto hub = std::make_shared<MemberMyTieBaViewViewController>();
    push(hub);
    // This screen works on the hub's forum record, and its bar is expected in 50C6F8, not in the
    // 2E5E3E that SetUp puts into mcNavBgColor.
    auto posts = std::make_shared<TiebaMyTopicView>(hub->forumRecord());
    push(posts);
    advance(0.5);
    auto topics = shoot("topics");
    EXPECT_TRUE(near(at(topics, 5, 30), 0x50, 0xC6, 0xF8)) << "the member centre's colour of the app";
    // Two tabs share the 320 points, so x 80 is the middle of the first and x 240 the middle of
    // the second. The line is probed at y 103, 39 points below the bar.
    EXPECT_TRUE(near(at(topics, 80, 20 + 44 + 39), 0x1d, 0x78, 0xc6)) << "the line under the selected tab";
    EXPECT_TRUE(marked(topics, {15, 20 + 84 + 15, 290, 20}, 0xf5, 0xf7, 0xfa)) << "the first title";

    posts->myReplyBtn();
    advance(0.5);
    auto replies = shoot("replies");
    EXPECT_TRUE(near(at(replies, 240, 20 + 44 + 39), 0x1d, 0x78, 0xc6)) << "the line moved to the second tab";
    // The cell is fetched after the second tab is shown, and its own views give the probe
    // positions. A missing row or another cell type ends the test at the ASSERT below, before the
    // null pointer is used.
    auto card = std::dynamic_pointer_cast<TiebaMyReplyCell>(
        posts->myReplyView()->myReplyTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(card);
    const ui::Rect cardRect = inWindow(card->card());
    EXPECT_TRUE(near(at(replies, cardRect.x() + 5, cardRect.y() + 5), 0xfc, 0xfc, 0xfc)) << "the card";
    EXPECT_TRUE(near(at(replies, 4, cardRect.y() + 5), 0xf5, 0xf7, 0xfa)) << "the table beside it";
    const ui::Rect first = inWindow(card->replyTexts()[0]);
    EXPECT_TRUE(marked(replies, first, 0xfc, 0xfc, 0xfc)) << "his text with its emote";
    const ui::Rect box = inWindow(card->titleBox());
    EXPECT_TRUE(near(at(replies, box.maxX() - 5, box.y() + 5), 0xf2, 0xf2, 0xf5)) << "the grey title box";
}

TEST_F(ForumMemberSnapshotTest, TheRepliesToTheMember) {
    auto messages = std::dynamic_pointer_cast<TiebaMyMessageView>(
        ScreenDirectory::open(screens::forum::messages, forumPage));
    push(messages);
    auto shot = shoot("messages");
    // The expected 8B5E3C is the style_navBgColor of forumPage, the record this screen is opened
    // with, and not the colour from SetUp.
    EXPECT_TRUE(near(at(shot, 5, 30), 0x8B, 0x5E, 0x3C)) << "the forum's colour";
    auto cell = std::dynamic_pointer_cast<TiebaMyMessageCell>(
        messages->myMessageTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    const ui::Rect bubble = inWindow(cell->bubble());
    EXPECT_TRUE(near(at(shot, bubble.maxX() - 4, bubble.maxY() - 4), 0xf0, 0xf1, 0xf4)) << "the bubble";
    EXPECT_TRUE(marked(shot, inWindow(cell->myContentText()), 0xf0, 0xf1, 0xf4)) << "what was answered";
    EXPECT_TRUE(marked(shot, inWindow(cell->avatar()), 0xf5, 0xf7, 0xfa)) << "the author's picture";
    EXPECT_TRUE(marked(shot, inWindow(cell->replyButton()), 0xf5, 0xf7, 0xfa)) << "the reply button";
}

TEST_F(ForumMemberSnapshotTest, CollectionsInTheEditMode) {
    // Replaces member 47 from SetUp before the screen is opened, because the checks below need a
    // first row in this member's collections.
    signIn("45", "收藏家");
    auto collections = std::dynamic_pointer_cast<TiebaMyCollectView>(
        ScreenDirectory::open(screens::forum::myCollections, forumPage));
    push(collections);
    collections->editBtn();
    auto shot = shoot("collections-edit");
    auto cell = collections->collectTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    // deleteControl is asked for along with the cell because inWindow dereferences the view it is
    // given.
    ASSERT_TRUE(cell && cell->deleteControl());
    const ui::Rect control = inWindow(cell->deleteControl());
    EXPECT_TRUE(near(at(shot, control.x() + control.width() / 2 - 6, control.y() + control.height() / 2 - 6),
                     0xf5, 0x33, 0x33))
        << "the red delete control";
    EXPECT_TRUE(marked(shot, {collections->view()->bounds().width() - 54, 20, 47, 44}, 0x8B, 0x5E, 0x3C))
        << "完成";
    auto row = std::dynamic_pointer_cast<ForumTopicRowCell>(cell);
    ASSERT_TRUE(row);
    // Edit mode must not push the row's content off the right side: the count and the title both
    // have to end at 320 - 15 = 305.
    EXPECT_DOUBLE_EQ(inWindow(row->countButton()).maxX(), 320 - 15) << "the count stays on the screen";
    EXPECT_DOUBLE_EQ(inWindow(row->titleLabel()).maxX(), 320 - 15) << "the title narrows beside the control";
}

}  // namespace
