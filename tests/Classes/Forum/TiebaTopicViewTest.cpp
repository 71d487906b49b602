// The topic screen against the local platform server: floor pages plain and located, the author's
// floors, the reversed order, the page jump, the merge by floor id, the history entry, and the
// deletions of a topic, a floor and a reply.
#include <gtest/gtest.h>

#include <functional>

#include "Classes/Forum/ForumTopicHistory.h"
#include "Classes/Forum/TiebaCommentCell.h"
#include "Classes/Forum/TiebaFloorMoreView.h"
#include "Classes/Forum/TiebaGoPageInputView.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaTopicMoreView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// Runs the topic screen on the window against the local server. open() pushes a screen and keeps
// it in topic, which the other helpers read; scrollToEnd() makes it ask for its next page,
// floorNumbers() and cellOf() look at what it shows, and last() at what it sent. Actions are
// mostly started by calling the screen's own handlers, followed by draining the loop or settling
// so that the answer is in before anything is checked.
class TiebaTopicViewTest : public ForumTestBase {
protected:
    // Without a comment id the floors start at page 1; with one they start at the page holding
    // that floor. A second call replaces topic, so the helpers then speak of the newer screen.
    std::shared_ptr<TiebaTopicView> open(const std::string& topicId,
                                         std::optional<std::string> commentId = std::nullopt) {
        topic = std::make_shared<TiebaTopicView>(info, "52001", topicId, commentId);
        push(topic);
        return topic;
    }
    void scrollToEnd() {
        auto table = topic->commentTableView();
        table->setContentOffset({0, 0});  // from the top, so that the last row comes into view again
        table->layoutIfNeeded();
        // The furthest offset is the content height less the table's height, so 3000 points of
        // content in a 500 point table give 2500. A list shorter than the table would give a
        // negative offset, which max() turns into 0.
        table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height())});
        table->layoutIfNeeded();
        loop().drain();
        settle();
    }
    // Cuts three bytes off each end of the floor text, the room of one Chinese character in UTF-8,
    // and reads the number between them. A text of 8 bytes leaves substr(3, 2), a two-digit floor.
    std::vector<int> floorNumbers() {
        std::vector<int> out;
        for (const auto& floor : topic->commentArray())
            out.push_back(std::stoi(floor->floorNum.substr(3, floor->floorNum.size() - 6)));
        return out;
    }
    // Finds the floor's row by its id, then scrolls down from the top until the table has a cell
    // for it. The 200 steps of 200 points reach an offset of 39,800. The table is left scrolled to
    // where the cell was found. Null means that the floor is not loaded or its row was not
    // reached.
    std::shared_ptr<TiebaCommentCell> cellOf(const std::string& commentId) {
        auto table = topic->commentTableView();
        for (size_t row = 0; row < topic->commentArray().size(); ++row) {
            if (topic->commentArray()[row]->commentId != commentId) continue;
            table->setContentOffset({0, 0});
            table->layoutIfNeeded();
            for (int tries = 0; tries < 200; ++tries) {
                if (auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<int>(row), 0)))
                    return std::dynamic_pointer_cast<TiebaCommentCell>(cell);
                table->setContentOffset({0, table->contentOffset().y + 200});
                table->layoutIfNeeded();
            }
        }
        return nullptr;
    }
    // Reads one key of the newest request to a method. The two bracketed texts tell a request that
    // was never sent from one that lacks the key, and show up as such in a failed comparison.
    std::string last(const std::string& method, const std::string& key) {
        auto sent = requestsOf(method);
        return sent.empty() ? "(none)" : sent.back().value(key, "(absent)");
    }

    std::shared_ptr<TiebaTopicView> topic;
};

TEST_F(TiebaTopicViewTest, PlainPagesFollowTheCountAndAFailedPageIsAskedAgain) {
    signIn();
    open("600003");
    ASSERT_TRUE(topic->topicInfo());
    EXPECT_EQ(last("topicDetail", "userId"), "31");
    EXPECT_EQ(topic->floorCount(), 200);
    EXPECT_EQ(floorNumbers().front(), 1);
    EXPECT_EQ(topic->commentArray().size(), 10u);
    EXPECT_EQ(topic->commentButton()->title(), "200");
    scrollToEnd();
    EXPECT_EQ(topic->currPage(), 2);
    // The dropped request still reaches the server's record, which is why page 3 appears twice in
    // the list compared below.
    server.setFault("tieba.ws", "topicComment", {platform_server::Fault::Kind::Drop});
    scrollToEnd();
    // currPage() moves on only when a page has arrived. Were it raised with the request, the next
    // scroll would ask for page 4 and floors 21 to 30 would be skipped.
    EXPECT_EQ(topic->currPage(), 2) << "the failed page is not counted as shown";
    EXPECT_EQ(topic->commentArray().size(), 20u);
    server.clearFaults();
    scrollToEnd();
    EXPECT_EQ(topic->currPage(), 3);
    EXPECT_EQ(floorNumbers().back(), 30);
    std::vector<std::string> pages;
    for (const auto& r : requestsOf("topicComment")) pages.push_back(r["currPage"]);
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3", "3"}));
    EXPECT_EQ(last("topicComment", "type"), "0");
    EXPECT_EQ(last("topicComment", "order"), "1");
}

TEST_F(TiebaTopicViewTest, AnOpenedFloorPageStartsAtTheLocatedFloorAndPagesOnFromIt) {
    open("600003", "600003055");
    auto sent = requestsOf("topicCommentLocation");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["commentId"], "600003055");
    EXPECT_EQ(sent[0]["currPage"], "1");
    // A located list is asked for without the author filter.
    EXPECT_FALSE(sent[0].contains("type"));
    EXPECT_TRUE(requestsOf("topicComment").empty());
    EXPECT_EQ(floorNumbers().front(), 51);
    // The offset equals the header's height, so the header is scrolled just out of view.
    EXPECT_DOUBLE_EQ(topic->commentTableView()->contentOffset().y, topic->headerView()->frame().height())
        << "the located page's first floor sits at the top";
    scrollToEnd();
    // Pages count from the located one: page 1 was floors 51 to 60, so page 2 ends at 70.
    EXPECT_EQ(requestsOf("topicCommentLocation").back()["currPage"], "2");
    EXPECT_EQ(floorNumbers().back(), 70);
}

TEST_F(TiebaTopicViewTest, HostOnlyAndReverseReplaceTheFloorsFromTheFirstPage) {
    open("600003");
    // Loads a second page first, so that the ten floors found after the switch show that the old
    // twenty were replaced, not added to.
    scrollToEnd();
    topic->hostBtn();
    settle();
    EXPECT_EQ(last("topicComment", "type"), "1");
    EXPECT_EQ(last("topicComment", "currPage"), "1");
    EXPECT_TRUE(topic->hostButton()->isSelected());
    EXPECT_EQ(topic->commentArray().size(), 10u);
    for (const auto& floor : topic->commentArray()) EXPECT_EQ(floor->userId, "44") << "the topic author's";
    EXPECT_EQ(
        topic->floorCount(),
        query("SELECT COUNT(*) AS n FROM forum_comments WHERE topicId = 600003 AND userId = 44")[0]["n"]);
    // The same button turns the filter off again.
    topic->hostBtn();
    settle();
    EXPECT_EQ(last("topicComment", "type"), "0");

    topic->topicMoreBtn();
    topic->topicMoreViewReverse();
    settle();
    EXPECT_EQ(last("topicComment", "order"), "2");
    EXPECT_EQ(floorNumbers().front(), 200);
    EXPECT_TRUE(topic->topicMoreView()->reverseButton()->isSelected());
    // The reversal is a toggle as well and can be called without opening the menu again.
    topic->topicMoreViewReverse();
    settle();
    EXPECT_EQ(last("topicComment", "order"), "1");
    EXPECT_EQ(floorNumbers().front(), 1);
}

TEST_F(TiebaTopicViewTest, EachTopicMenuItemActsOnATapOnItsCaptionOrItsPicture) {
    signIn();
    open("600003");
    ui::EventInjector input(window);
    struct Item {
        const char* caption;
        std::function<bool()> acted;
    };
    // The number of collection requests before the current tap. It is taken anew for each tap,
    // since a request left from the caption round would otherwise make the picture round pass by
    // itself.
    size_t collects = 0;
    const std::vector<Item> items = {
        {"收藏", [&] { return requestsOf("collection").size() > collects; }},
        {"倒序查看", [&] { return last("topicComment", "order") == "2"; }},
        {"跳页",
         [&] {
             auto bar = topic->goPageInputView();
             return bar && bar->superview();
         }},
        {"举报", [&] { return nav->topViewController() != topic; }},
    };
    for (bool onPicture : {false, true}) {
        for (const auto& item : items) {
            SCOPED_TRACE(std::string(item.caption) + (onPicture ? " picture" : " caption"));
            topic->topicMoreBtn();
            advance(0.25);
            auto caption = input.findText(item.caption, topic->topicMoreView());
            // Stops here if the caption isn't in the menu, as its frame is needed for the tap.
            ASSERT_TRUE(caption);
            // The picture stands 35 points above the caption's top, 30 points high.
            const ui::Rect shown = caption->convertRectToView(caption->bounds(), nullptr);
            // A null target view gives window coordinates, which the injected tap needs. The
            // picture reaches from 35 to 5 points above the caption, so 20 above is its middle:
            // with the caption's top at 300 it fills 265 to 295 and the tap lands at 280.
            const ui::Point at = onPicture ? ui::Point{shown.midX(), shown.minY() - 20}
                                           : ui::Point{shown.midX(), shown.midY()};
            collects = requestsOf("collection").size();
            ASSERT_TRUE(input.tap(at));
            loop().drain();
            settle();
            EXPECT_TRUE(item.acted());
            EXPECT_FALSE(topic->topicMoreView()->isShow) << "the menu goes";
            // Back to the topic for the next item.
            if (auto bar = topic->goPageInputView(); bar && bar->superview()) {
                bar->close();
                advance(0.5);
            }
            if (nav->topViewController() != topic) {
                nav->popViewController(false);
                loop().drain();
            }
            // Puts the order back to "1". If it stayed reversed, the picture round would toggle it
            // to "1" and its check for "2" would fail.
            if (last("topicComment", "order") == "2") {
                topic->topicMoreViewReverse();
                settle();
            }
            clearToasts();
        }
    }
}

TEST_F(TiebaTopicViewTest, APageJumpChecksItsRangeThenShowsThatPage) {
    open("600003");
    topic->topicMoreBtn();
    topic->topicMoreViewGoPage();
    loop().drain();
    auto bar = topic->goPageInputView();
    ASSERT_TRUE(bar);
    // 200 floors at ten to a page make 20 pages, so the entries below try one under and one over
    // the range, an empty text and a text that is no number.
    EXPECT_EQ(bar->pageLabel()->text(), "当前1/20页");
    EXPECT_FALSE(topic->topicMoreView()->isShow);
    auto& field = *bar->textFieldView();
    for (const char* entry : {"0", "21", "", "x"}) {
        field.setText(entry);
        bar->okBtn();
        loop().drain();
        EXPECT_TRUE(shows("页码错误请重新输入")) << entry;
        EXPECT_TRUE(bar->superview()) << "the bar stays open";
        clearToasts();
    }
    // A range is a start and a length: {2, 0} inserts at index 2, while {1, 1} with an empty text
    // removes the one character at index 1.
    EXPECT_FALSE(bar->shouldChangeCharactersInRange(field, {2, 0}, "1")) << "a third digit";
    EXPECT_TRUE(bar->shouldChangeCharactersInRange(field, {1, 1}, "")) << "deleting the second";
    EXPECT_TRUE(bar->shouldChangeCharactersInRange(field, {0, 0}, "1"));
    field.setText("3");
    bar->okBtn();
    settle();
    advance(0.5);
    EXPECT_FALSE(bar->superview()) << "closed";
    EXPECT_EQ(last("topicComment", "currPage"), "3");
    // Page 3 begins after two pages of ten, at floor 21. Only its ten floors are held, so the
    // earlier ones were dropped, and scrolling goes on with page 4 rather than page 2.
    EXPECT_EQ(floorNumbers().front(), 21);
    EXPECT_EQ(topic->commentArray().size(), 10u);
    scrollToEnd();
    EXPECT_EQ(last("topicComment", "currPage"), "4");
}

TEST_F(TiebaTopicViewTest, ARequestedPageAgainAddsOnlyTheFloorsNotYetShown) {
    open("600008");
    ASSERT_EQ(topic->commentArray().size(), 3u);
    // Three floors don't fill a page of ten, so a fourth one still belongs to the page already
    // shown. Asking for that page again brings the known floors back too, and they are told apart
    // by comment id.
    topic->addShowTableData();
    settle();
    EXPECT_EQ(topic->commentArray().size(), 3u) << "the same floors once";
    // Written straight into the table, as if another member had answered while the screen was
    // open.
    query(
        "INSERT INTO forum_comments (commentId, topicId, userId, floorNum, subTime, content) "
        "VALUES (600008004, 600008, 42, 4, '2026-12-17 10:00:00', '新的一楼')");
    topic->addShowTableData();
    settle();
    ASSERT_EQ(topic->commentArray().size(), 4u);
    EXPECT_EQ(topic->commentArray().back()->commentId, "600008004");
    EXPECT_EQ(topic->commentButton()->title(), "4");
}

TEST_F(TiebaTopicViewTest, ATransportFailureIsNotTakenForADeletedTopic) {
    // A server error says nothing about the topic, so the screen may only report the connection
    // and must stay open; it closes when the service itself answers without the topic.
    server.setFault("tieba.ws", "topicDetail", {platform_server::Fault::Kind::Http500});
    open("600003");
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_EQ(nav->topViewController(), topic) << "the screen stays";
    server.clearFaults();
    clearToasts();
    auto gone = std::make_shared<TiebaTopicView>(info, "52001", "699999", std::nullopt);
    push(gone);
    // Checked before the clock moves on, since the message is shown first and the screen leaves
    // afterwards.
    EXPECT_TRUE(shows("这个贴子可能已被删除了,\n去看看其他贴子吧"));
    advance(1);
    EXPECT_NE(nav->topViewController(), gone) << "a topic the service no longer has closes";
}

TEST_F(TiebaTopicViewTest, OpeningATopicPutsItFirstInABoundedHistory) {
    ns::Array old;
    for (int i = 0; i < 250; ++i)
        old.emplace_back(ns::Dictionary{{"tiebaId", "52001"},
                                        {"tiebaName", "x"},
                                        {"topicId", std::to_string(700000 + i)},
                                        {"title", "t"},
                                        {"browseTime", "2026-01-01 00:00:00"}});
    // With this one the file holds 251 entries, the last already for the topic about to be opened
    // and with no field but its id. The topic must still come out first.
    old.emplace_back(ns::Dictionary{{"topicId", "600009"}});
    PublicMethod::writeClientDocumentsFile(old, ForumTopicHistory::kFileName);
    // The forum name in the new history entry is taken from here, so it is set before the topic
    // opens.
    AppState::shared().tiebaName = "茶友论坛 Tea Friends";
    open("600009");
    auto history = PublicMethod::readClientDocumentsFile(ForumTopicHistory::kFileName);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->size(), ForumTopicHistory::kMaxEntries);
    EXPECT_EQ((*history)[0]["topicId"].description(), "600009");
    EXPECT_EQ((*history)[0]["tiebaName"].description(), "茶友论坛 Tea Friends");
    // The older entries keep their order behind the new one, so what the limit cuts off is at the
    // end.
    EXPECT_EQ((*history)[1]["topicId"].description(), "700000");
}

TEST_F(TiebaTopicViewTest, TheAuthorDeletesHisTopicAfterConfirmingAndOthersAreNotOffered) {
    signIn();
    open("600003");
    // The button is missing altogether, not just hidden, when the signed-in member is not the
    // author.
    EXPECT_FALSE(topic->deleteTopicButton()) << "another member's topic";
    nav->popViewController(false);
    open("600005");
    ASSERT_TRUE(topic->deleteTopicButton());
    topic->delTopicBtn();
    loop().drain();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertMessage(), "确定要删除吗？");
    press("取消");
    // The request may go out only after the confirmation; a cancelled question leaves no trace on
    // the server.
    EXPECT_TRUE(requestsOf("delTopic").empty());
    topic->delTopicBtn();
    loop().drain();
    press("确定");
    EXPECT_EQ(last("delTopic", "userId"), "31");
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM forum_topics WHERE topicId = 600005")[0]["n"], 0);
    // The screen closes with a delay after the deletion, so the clock is moved before looking at
    // the top screen.
    advance(1);
    EXPECT_NE(nav->topViewController(), topic);
}

TEST_F(TiebaTopicViewTest, OwnFloorsOfferDeletionAndTheDeletedFloorLeavesByItsId) {
    signIn();
    open("600003");
    // cellOf() is also called for its scrolling: it brings the floor's row into view before that
    // row's menu is opened.
    auto own = cellOf("600003004");
    ASSERT_TRUE(own);
    topic->moreBtn("600003004");
    advance(0.3);
    ASSERT_TRUE(topic->floorMoreView());
    EXPECT_DOUBLE_EQ(topic->floorMoreView()->frame().width(), TiebaFloorMoreView::kWide);
    EXPECT_FALSE(topic->floorMoreView()->deleteBtn()->isHidden());
    ASSERT_TRUE(cellOf("600003001"));
    topic->moreBtn("600003001");  // another member's floor
    advance(0.3);
    // The menu takes its narrow form where it has no deletion to offer, so width and button must
    // change together.
    EXPECT_DOUBLE_EQ(topic->floorMoreView()->frame().width(), TiebaFloorMoreView::kNarrow);
    EXPECT_TRUE(topic->floorMoreView()->deleteBtn()->isHidden());

    // Only raises the question; the id has to be kept until it is answered. The two filter
    // switches below reload the list, and the floor, being member 31's, is not among the author's
    // floors in between. A remembered row number could point to another floor by then.
    topic->deleteComment("600003004");
    loop().drain();
    // Meanwhile the list changes: the deletion still takes the floor it was started for.
    topic->hostBtn();
    settle();
    topic->hostBtn();
    settle();
    press("确定");
    EXPECT_EQ(last("delComment", "commentId"), "600003004");
    EXPECT_EQ(last("delComment", "userId"), "31");
    // One less than 200, and the first page's ten floors shrink to nine: the floor is taken out of
    // the list in place, with no new page fetched to fill the gap.
    EXPECT_EQ(topic->floorCount(), 199);
    EXPECT_EQ(topic->commentButton()->title(), "199");
    for (const auto& floor : topic->commentArray()) EXPECT_NE(floor->commentId, "600003004");
    EXPECT_EQ(topic->commentArray().size(), 9u);
}

TEST_F(TiebaTopicViewTest, OnlyTheMembersOwnReplyLinesCarryADeleteIcon) {
    signIn();
    open("600003");
    auto cell = cellOf("600003002");
    ASSERT_TRUE(cell);
    auto own = cell->replyLine(1), typed = cell->replyLine(2);
    // Drawing records where the delete picture stands.
    render::Snapshot::render(*own);
    render::Snapshot::render(*typed);
    // One recorded rectangle means one picture that can be touched. The other reply merely has the
    // marker typed into its text; it must yield no picture, or a member could be offered a
    // deletion on a reply that isn't his.
    ASSERT_EQ(own->richTextRunRectDic().size(), 1u) << "member 31's own reply";
    EXPECT_TRUE(typed->richTextRunRectDic().empty()) << "a reply whose text holds the marker";
    EXPECT_EQ(typed->textAnalyzed().find("#(删除)"), std::string::npos);
    EXPECT_NE(typed->textAnalyzed().find("我也要删掉"), std::string::npos);

    // A touch on the reply's text opens the floor to answer the reply; one on the delete picture asks
    // to delete it.
    const ui::Rect area = own->richTextRunRectDic()[0].first;
    own->touchesEnded({1, 1});
    loop().drain();
    EXPECT_TRUE(std::dynamic_pointer_cast<TiebaReplyView>(nav->topViewController()));
    EXPECT_FALSE(alert() && alert()->isVisible());
    nav->popViewController(false);
    loop().drain();
    const ui::Point onPicture{area.midX(), own->frame().height() - area.midY()};
    own->touchesBegan(onPicture);
    own->touchesEnded(onPicture);
    loop().drain();
    press("确定");
    EXPECT_EQ(last("delReply", "replyId"), "60000300201");
    EXPECT_EQ(last("delReply", "userId"), "31");
    // Index 1 is the topic's second floor, 600003002, whose first reply was just deleted. Both the
    // reply's id and the count held as a text must change, since the cell is filled from them.
    auto floor = topic->commentArray()[1];
    EXPECT_FALSE(floor->replyId1);
    EXPECT_EQ(floor->count, "1") << "the floor's reply count follows";
    // Looked up again after the deletion, so that the check reads the cell the table has now.
    cell = cellOf("600003002");
    EXPECT_TRUE(cell->replyLine(1)->isHidden());
}

}  // namespace

// The member's collected topics open the topic screen through the forum's directory entry, with
// the forum record that the forum's function page saved.
TEST_F(TiebaTopicViewTest, ATopicOpensFromOutsideTheForumWithTheSavedForumRecord) {
    // Unlike open(), this passes only the two ids and no forum record, so the screen has to find
    // the record for itself.
    auto screen = std::dynamic_pointer_cast<TiebaTopicView>(
        ScreenDirectory::open(screens::forum::topic, forumPage, "52001", "600003"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tiebaId(), "52001");
    EXPECT_EQ(screen->topicId(), "600003");
    // The fixture's field is set by hand, as open() was not used.
    topic = screen;
    push(topic);
    // The full count shows that the record found was good enough to reach the service and load the
    // floors.
    EXPECT_EQ(topic->floorCount(), 200);
}
