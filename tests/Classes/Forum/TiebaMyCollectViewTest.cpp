// The member's collected topics against the local platform server: paging, the title of a topic
// without one, deletion by swipe and in the edit mode after a confirmation, and failures said.
#include <gtest/gtest.h>

#include <set>

#include "Classes/Forum/ForumTopicRowCell.h"
#include "Classes/Forum/TiebaMyCollectView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// Drives the collection screen as a signed-in member and compares what the screen lists with the
// requests the server received and, where it matters, with the database. open() signs in, creates
// the screen and pushes it, which brings the first page; the helpers read that screen, so open()
// has to come first. A deletion starts with a swipe or the edit control, waits for the
// confirmation alert and takes effect on the list once settle() has let the reply arrive.
class TiebaMyCollectViewTest : public ForumTestBase {
protected:
    void open(const std::string& member) {
        signIn(member, "收藏家");
        screen = std::dynamic_pointer_cast<TiebaMyCollectView>(
            ScreenDirectory::open(screens::forum::myCollections, forumPage));
        ASSERT_TRUE(screen);
        push(screen);
    }
    std::vector<std::string> topicIds() {
        std::vector<std::string> ids;
        for (const auto& row : screen->list().rows()) ids.push_back(row->topicId);
        return ids;
    }
    bool listed(const std::string& topicId) {
        const auto ids = topicIds();
        return std::find(ids.begin(), ids.end(), topicId) != ids.end();
    }
    // Asks the database itself, so a deletion is proved independently of the count the screen
    // keeps.
    size_t collectedOnServer(const std::string& member) {
        return query("SELECT COUNT(*) AS n FROM forum_collections WHERE userId = ?", {member})[0]["n"]
            .get<size_t>();
    }
    // Swipes the row holding the topic and confirms the platform's delete button.
    void swipeDelete(const std::string& topicId) {
        // The row number is looked up at the moment of the swipe because earlier deletions shift
        // the rows. The app's own confirmation is still open on return, and the caller answers it
        // with press() or chooseButton().
        const auto ids = topicIds();
        const auto at = std::find(ids.begin(), ids.end(), topicId);
        ASSERT_NE(at, ids.end());
        screen->collectTableView()->deleteRowBySwipe(
            ui::IndexPath::forRow(static_cast<int>(at - ids.begin()), 0));
        loop().drain();
    }

    std::shared_ptr<TiebaMyCollectView> screen;
};

TEST_F(TiebaMyCollectViewTest, TheFirstAppearanceLoadsOnePageAndTheLastRowTheNext) {
    open("45");
    auto sent = requestsOf("getCollectionList");
    ASSERT_EQ(sent.size(), 1u);
    // The whole request is compared, so an additional field would fail as well. The numbers travel
    // as text.
    EXPECT_EQ(sent[0], (nlohmann::json{{"userId", "45"}, {"pageSize", "10"}, {"currPage", "1"}}));
    EXPECT_EQ(screen->list().rows().size(), 10u);
    EXPECT_EQ(screen->list().totalCount(), 12);
    EXPECT_TRUE(screen->noResultBtn()->isHidden());
    EXPECT_FALSE(screen->list().isReloading()) << "the first load does not open the header";

    showLastRow(screen->collectTableView());
    // The first call brings page 2 and completes the 12 rows. This one reaches the new last row,
    // where nothing is left to load, so the number of requests stays at two.
    showLastRow(screen->collectTableView());
    sent = requestsOf("getCollectionList");
    ASSERT_EQ(sent.size(), 2u) << "page 2 once, and no page 3 of 12 collections";
    EXPECT_EQ(sent[1]["currPage"], "2");
    EXPECT_EQ(screen->list().rows().size(), 12u);
    EXPECT_FALSE(screen->collectTableView()->tableFooterView()) << "the loading footer goes";

    // The same screen object is pushed again, so it appears a second time with its 12 rows still
    // loaded.
    nav->popViewController(false);
    push(screen);
    EXPECT_EQ(requestsOf("getCollectionList").size(), 2u) << "coming back loads nothing";
}

TEST_F(TiebaMyCollectViewTest, ATopicWithoutTitleShowsItsText) {
    // The last two fields are the title and the text. The title wins, an empty title gives way to
    // the text, and when both are empty the fixed placeholder is shown.
    EXPECT_EQ(TiebaMyCollectView::shownTitle({"1", "f", "2", "0", "标题", "正文"}), "标题");
    EXPECT_EQ(TiebaMyCollectView::shownTitle({"1", "f", "2", "0", "", "正文"}), "正文");
    EXPECT_EQ(TiebaMyCollectView::shownTitle({"1", "f", "2", "0", "", ""}), "(无标题)");
    open("45");
    showLastRow(screen->collectTableView());  // page 2 comes
    // The topic without a title is on page 2, so the table has to move down again after those rows
    // have arrived.
    showLastRow(screen->collectTableView());
    EXPECT_TRUE(shows("没有标题的贴子，只有这一段正文。"));
    EXPECT_TRUE(shows("小应用论坛")) << "the forum of a collected topic from another forum";
}

TEST_F(TiebaMyCollectViewTest, NobodysCollectionShowsTheEmptyListText) {
    open("46");
    EXPECT_TRUE(screen->list().rows().empty());
    EXPECT_FALSE(screen->noResultBtn()->isHidden());
    EXPECT_TRUE(shows("你还没有收藏过贴子"));
    screen->editBtn();
    EXPECT_TRUE(screen->collectTableView()->isEditing()) << "the empty table still goes into edit mode";
}

TEST_F(TiebaMyCollectViewTest, ASwipedRowGoesOnlyOnceTheMemberConfirmed) {
    open("45");
    swipeDelete("600019");
    // Cancelling must leave no trace: no request was sent and the ten loaded rows are still there.
    press("取消");
    EXPECT_TRUE(requestsOf("delCollection").empty());
    EXPECT_EQ(screen->list().rows().size(), 10u);

    swipeDelete("600019");
    // The first alert is kept because the second swipe brings up another one. Both are then
    // confirmed without settling in between, so the second deletion begins before the first reply
    // is handled. A deletion that remembered its row number instead of its topic could then take
    // out the wrong row.
    auto first = alert();
    swipeDelete("600017");  // two deletions under way at once
    ASSERT_TRUE(first->chooseButton("确定"));
    press("确定");
    settle();
    auto sent = requestsOf("delCollection");
    ASSERT_EQ(sent.size(), 2u);
    const std::set<nlohmann::json> asked(sent.begin(), sent.end());  // in either order
    EXPECT_EQ(asked, (std::set<nlohmann::json>{{{"userId", "45"}, {"topicId", "600019"}},
                                               {{"userId", "45"}, {"topicId", "600017"}}}));
    // Ten rows were loaded and two are gone, which leaves 8. The total falls from 12 to 10,
    // because two collections have not been loaded yet.
    EXPECT_EQ(topicIds().size(), 8u) << "no other row goes";
    EXPECT_FALSE(listed("600019") || listed("600017")) << "each deletion takes its own topic out";
    EXPECT_EQ(screen->list().totalCount(), 10);
    EXPECT_EQ(collectedOnServer("45"), 10u);
}

TEST_F(TiebaMyCollectViewTest, DeletingTheLastRowOfAPageStepsThePageBack) {
    open("45");
    showLastRow(screen->collectTableView());
    ASSERT_EQ(screen->list().currPage(), 2);
    swipeDelete("600950");
    press("确定");
    settle();
    EXPECT_EQ(screen->list().totalCount(), 11);
    // With ten topics to a page, 11 collections need two pages and 10 need one, so only the second
    // deletion moves the page number back.
    EXPECT_EQ(screen->list().currPage(), 2) << "11 collections still fill two pages";
    swipeDelete("600010");
    press("确定");
    settle();
    EXPECT_EQ(screen->list().totalCount(), 10);
    EXPECT_EQ(screen->list().currPage(), 1);
    showLastRow(screen->collectTableView());
    EXPECT_EQ(requestsOf("getCollectionList").size(), 2u) << "ten left: nothing more to ask for";
}

TEST_F(TiebaMyCollectViewTest, AFailedDeletionIsSaidAndTheRowStays) {
    struct Case {
        const char* what;
        // Runs inside the loop just before its own swipe, not when the table is built. The topic
        // is therefore still collected during the first case, and the second case deletes it
        // behind the screen's back so that the server refuses.
        std::function<void()> breakIt;
        const char* toast;
    } cases[] = {
        {"no reply",
         [&] {
             server.setFault("tieba.ws", "delCollection", {platform_server::Fault::Kind::Http500, 0});
         },
         "删除失败，请稍后再试"},
        {"refused", [&] { query("DELETE FROM forum_collections WHERE userId = 45 AND topicId = 600019"); },
         "该收藏不存在"},
    };
    open("45");
    for (const Case& c : cases) {
        c.breakIt();
        swipeDelete("600019");
        press("确定");
        settle();
        EXPECT_TRUE(shows(c.toast)) << c.what;
        EXPECT_TRUE(listed("600019")) << c.what;
        // The total stays at 12 even in the refused case, where the database has one record less,
        // because a failed deletion does not touch the screen's list.
        EXPECT_EQ(screen->list().totalCount(), 12) << c.what;
        EXPECT_FALSE(AppState::shared().waitingView) << c.what;
        // Without this the second case would meet the first one's server error, and a toast left
        // over could satisfy the wrong check.
        server.clearFaults();
        clearToasts();
    }
}

TEST_F(TiebaMyCollectViewTest, TheEditModeDeletesByItsControlAndOpensNothingUntilFinished) {
    open("45");
    screen->editBtn();
    EXPECT_TRUE(screen->editButton()->isHidden());
    EXPECT_FALSE(screen->finishButton()->isHidden());
    auto table = screen->collectTableView();
    auto first = table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(first && first->deleteControl());
    // Remembered before the deletion, since another topic is in row 0 afterwards.
    const std::string firstId = topicIds()[0];
    tap(first->contentView());
    EXPECT_EQ(nav->topViewController(), screen) << "a tap in edit mode opens nothing";
    tap(first->deleteControl());
    press("确定");
    settle();
    EXPECT_FALSE(listed(firstId));

    screen->finishBtn();
    EXPECT_FALSE(table->isEditing());
    EXPECT_TRUE(screen->finishButton()->isHidden());
    // The cell is fetched again because the earlier one belonged to the deleted topic and still
    // dates from edit mode.
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->deleteControl());
    tap(cell->contentView());
    auto opened = std::dynamic_pointer_cast<TiebaTopicView>(nav->topViewController());
    ASSERT_TRUE(opened) << "after finishing, a tap opens the topic";
    // Row 0 now holds the topic that moved up, so this also checks that a tap follows the list as
    // it stands after the deletion.
    EXPECT_EQ(opened->topicId(), topicIds()[0]);
}

TEST_F(TiebaMyCollectViewTest, DeletingWithoutNetworkSendsNothing) {
    open("45");
    // Replaced only after open(), so the first page has loaded normally and there is a row to
    // swipe.
    PublicMethod::setReachabilityFlagsSource([](const std::string&) { return std::optional<uint32_t>(0); });
    screen->collectTableView()->deleteRowBySwipe(ui::IndexPath::forRow(0, 0));
    loop().drain();
    EXPECT_TRUE(shows("网络不可用"));
    EXPECT_FALSE(alert() && alert()->isVisible()) << "no confirmation is asked";
    EXPECT_EQ(screen->list().rows().size(), 10u);
}

}  // namespace
