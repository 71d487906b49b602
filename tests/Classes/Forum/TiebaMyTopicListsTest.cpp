// The member's topics against the local platform server: the automatic first refresh, paging by
// the count, a failed page asked again, a refresh that makes an earlier page stale, the empty
// list, and the rows' layout and taps.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "Classes/Forum/ForumTopicRowCell.h"
#include "Classes/Forum/TiebaMyReplyCell.h"
#include "Classes/Forum/TiebaMyTopicReplyView.h"
#include "Classes/Forum/TiebaMyTopicTopicView.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// The two lists are plain views, so each is put into an empty holder screen and left to refresh
// itself. A test opens one of them; the pointer to the other stays null, and row or card may be
// used only after the matching open call.
class TiebaMyTopicListsTest : public ForumTestBase {
protected:
    // The topic list in a screen of its own, after its automatic first refresh.
    void openTopics(const std::string& member) {
        signIn(member, "雨前");
        holder = std::make_shared<ui::ViewController>();
        push(holder);
        // The width of 320 is what the layout checks below reckon with.
        topics = TiebaMyTopicTopicView::create({0, 84, 320, 400}, info, holder);
        holder->view()->addSubview(topics);
        // The order matters: the loop first runs what adding the view has posted, the clock then
        // passes the 0.4 s with 0.1 s to spare, and settle waits for the server's answer. Without
        // the advance no request would have gone out yet.
        loop().drain();
        advance(0.5);  // the refresh starts 0.4 s after the list was pulled down
        settle();
    }
    std::shared_ptr<ForumTopicRowCell> row(int index) {
        return std::dynamic_pointer_cast<ForumTopicRowCell>(
            topics->myTopicTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    // The reply list likewise.
    void openReplies(const std::string& member) {
        signIn(member, "雨前");
        holder = std::make_shared<ui::ViewController>();
        push(holder);
        replies = TiebaMyTopicReplyView::create({0, 84, 320, 400}, info, holder);
        holder->view()->addSubview(replies);
        loop().drain();
        // Waits past the same delayed start as in openTopics.
        advance(0.5);
        settle();
    }
    std::shared_ptr<TiebaMyReplyCell> card(int index) {
        return std::dynamic_pointer_cast<TiebaMyReplyCell>(
            replies->myReplyTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    std::shared_ptr<ui::ViewController> holder;
    std::shared_ptr<TiebaMyTopicTopicView> topics;
    std::shared_ptr<TiebaMyTopicReplyView> replies;
};

TEST_F(TiebaMyTopicListsTest, TheListRefreshesItselfAndPagesByTheCount) {
    openTopics("47");
    auto sent = requestsOf("getMyTopic");
    // Exactly one request: the automatic refresh must not run twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"userId", "47"}, {"pageSize", "10"}, {"currPage", "1"}}));
    EXPECT_EQ(topics->list().rows().size(), 10u);
    // The count is the server's figure for the whole list, so it is already 11 while ten rows are
    // loaded.
    EXPECT_EQ(topics->list().totalCount(), 11);
    EXPECT_FALSE(topics->list().isReloading()) << "the header closed again";
    EXPECT_DOUBLE_EQ(topics->myTopicTableView()->contentInset().top, 0);
    EXPECT_TRUE(topics->noResultBtn()->isHidden());

    // The first call reaches row 10 of 11 and brings page 2. The second reaches row 11 of 11,
    // where nothing more may be asked for.
    showLastRow(topics->myTopicTableView());
    showLastRow(topics->myTopicTableView());
    sent = requestsOf("getMyTopic");
    ASSERT_EQ(sent.size(), 2u) << "11 topics: page 2 once";
    EXPECT_EQ(sent[1]["currPage"], "2");
    EXPECT_EQ(topics->list().rows().size(), 11u);
    EXPECT_EQ(topics->list().rows().back()->topicId, "600901");
    EXPECT_EQ(topics->list().rows().back()->tiebaName, "小应用论坛");
}

// A count below zero is no count: the list asks for no page after the one it has (the lowest
// integer once made the page count wrap round to a huge one).
TEST_F(TiebaMyTopicListsTest, ACountBelowZeroAsksForNoFurtherPage) {
    // The first value is the lowest 32-bit integer, written as a subtraction because 2147483648
    // does not fit an int. The second arrives as text and lies below that range, so the reading of
    // texts is covered too.
    for (const nlohmann::json& count : {nlohmann::json(-2147483647 - 1), nlohmann::json("-99999999999")}) {
        SCOPED_TRACE(count.dump());
        // The handler stays registered after this pass of the loop, so it holds its own copy of
        // the count.
        server.registerMethod(
            "tieba.ws", "getMyTopic", [count](const nlohmann::json&, platform_server::MethodContext&) {
                nlohmann::json items = nlohmann::json::array();
                // Ten rows make a full page, so a short page cannot be the reason why the list
                // stops asking.
                for (int i = 1; i <= 10; ++i)
                    items.push_back({{"tiebaId", "52001"}, {"topicId", std::to_string(i)}, {"title", "t"}});
                return nlohmann::json{{"retFlag", true}, {"count", count}, {"item", items}};
            });
        // Without this the second pass would also count the request of the first.
        server.clearRequests();
        openTopics("47");
        EXPECT_EQ(topics->list().totalCount(), 0);
        showLastRow(topics->myTopicTableView());
        EXPECT_EQ(requestsOf("getMyTopic").size(), 1u);
    }
}

// Three requests in all: page 1, page 2 which fails, and page 2 again. The page number moves on
// only with an answer; had it moved with the request, the retry would ask for page 3 and the
// eleventh topic would be lost.
TEST_F(TiebaMyTopicListsTest, AFailedFurtherPageIsAskedForAgain) {
    openTopics("47");
    server.setFault("tieba.ws", "getMyTopic", {platform_server::Fault::Kind::Http500, 0});
    showLastRow(topics->myTopicTableView());
    EXPECT_EQ(topics->list().rows().size(), 10u);
    EXPECT_EQ(topics->list().currPage(), 1) << "a page counts only once it arrived";
    // The footer belongs to a load under way and has to go after a failure as well.
    EXPECT_FALSE(topics->myTopicTableView()->tableFooterView());
    server.clearFaults();
    showLastRow(topics->myTopicTableView());
    auto sent = requestsOf("getMyTopic");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["currPage"], "2") << "the same page again, not the one after it";
    EXPECT_EQ(topics->list().rows().size(), 11u);
}

// The order of events is the point: page 2 is asked for and held by the server, a pull fetches
// page 1 anew and finishes, and only then is the old page 2 let go. It arrives in a list that has
// since been refreshed.
TEST_F(TiebaMyTopicListsTest, APullReplacesTheRowsAndAPageStillUnderWayIsDropped) {
    // Eleven topics; page 2 is answered only once the test lets it go.
    std::promise<void> release;
    // A shared future can be copied, so the handler can keep one of its own by value.
    std::shared_future<void> released = release.get_future().share();
    // Written on the server's side and read by the test's loop, hence atomic.
    std::atomic<bool> page2Arrived = false;
    server.registerMethod(
        "tieba.ws", "getMyTopic",
        [&, released](const nlohmann::json& request, platform_server::MethodContext&) {
            // Page 2 holds topic 11 alone; any other request gets topics 1 to 10.
            const bool second = request["currPage"] == "2";
            nlohmann::json items = nlohmann::json::array();
            for (int i = second ? 11 : 1; i <= (second ? 11 : 10); ++i)
                items.push_back({{"tiebaId", "52001"}, {"topicId", std::to_string(i)}, {"title", "t"}});
            if (second) {
                // Set before the loop is woken, so that the condition is already true when the
                // loop looks at it again.
                page2Arrived = true;
                ns::RunLoop::main().post([] {});  // wakes the test's loop
                // Holds back this one answer while the refresh's page 1 is served. If an assertion
                // ends the test early, the promise is destroyed, which also ends the wait.
                released.wait();
            }
            return nlohmann::json{{"retFlag", true}, {"count", 11}, {"item", items}};
        });
    openTopics("47");
    auto table = topics->myTopicTableView();
    // Scrolled by hand, because the test has to go on while page 2 is still unanswered. The
    // maximum keeps the offset at 0 when the rows are shorter than the table.
    table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height())});
    table->layoutIfNeeded();
    ASSERT_TRUE(runUntil([&] { return page2Arrived.load(); }));
    // A pull of 70 beyond the top, followed by the call that reports the finger lifted; together
    // they start the refresh.
    table->setContentOffset({0, -70});
    topics->scrollViewDidEndDragging(*table, false);
    EXPECT_TRUE(topics->list().isReloading());
    // The refresh must be over before page 2 is released, otherwise the late answer would not meet
    // a renewed list.
    ASSERT_TRUE(runUntil([&] { return !topics->list().isReloading(); }));
    release.set_value();
    settle();
    // Had the late page been taken, there would be 11 rows and the current page would be 2.
    EXPECT_EQ(topics->list().rows().size(), 10u) << "page 1 of the refresh; the stale page 2 is not appended";
    EXPECT_EQ(topics->list().currPage(), 1);
    EXPECT_FALSE(table->tableFooterView()) << "no load is under way any more";
}

TEST_F(TiebaMyTopicListsTest, AMemberWithoutTopicsSeesTheEmptyListText) {
    openTopics("46");
    EXPECT_TRUE(topics->list().rows().empty());
    EXPECT_FALSE(topics->noResultBtn()->isHidden());
    EXPECT_TRUE(shows("你还没有发表过贴子"));
}

TEST_F(TiebaMyTopicListsTest, ARowWrapsItsTitleAndOpensItsTopic) {
    openTopics("47");
    showLastRow(topics->myTopicTableView());  // page 2 comes
    showLastRow(topics->myTopicTableView());
    // Index 10 is the eleventh row, which exists only once page 2 has arrived.
    auto last = row(10);
    ASSERT_TRUE(last);
    auto title = last->titleLabel();
    EXPECT_DOUBLE_EQ(title->frame().x(), 15);
    EXPECT_DOUBLE_EQ(title->frame().width(), 320 - 30);
    EXPECT_GE(title->frame().height(), 3 * 16) << "a long title wraps onto three lines";
    // The line below the title starts here, so forum, time and count all move down with a title
    // that wraps.
    const double o = title->frame().maxY() + 15;
    EXPECT_DOUBLE_EQ(last->forumLabel()->frame().y(), o);
    EXPECT_DOUBLE_EQ(last->timeLabel()->frame().x(), 15 + last->forumLabel()->frame().width() + 15);
    // The time is centred on the forum label and does not share its top, so the two may differ in
    // height.
    EXPECT_DOUBLE_EQ(last->timeLabel()->center().y, last->forumLabel()->center().y);
    EXPECT_DOUBLE_EQ(last->countButton()->frame().maxX(), 320 - 15);
    EXPECT_EQ(last->countButton()->title(), "2");
    // The row's height follows from the count button, not from the labels beside it.
    EXPECT_DOUBLE_EQ(last->frame().height(), o + last->countButton()->frame().height() + 10);
    // The separator begins where the row ends, so it lies just below the row's own frame.
    EXPECT_DOUBLE_EQ(last->separator()->frame().y(), last->frame().height());

    tap(last->contentView());
    auto topic = std::dynamic_pointer_cast<TiebaTopicView>(nav->topViewController());
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->tiebaId(), "52002");
    EXPECT_EQ(topic->topicId(), "600901");
}

TEST_F(TiebaMyTopicListsTest, AReplyCardShowsTheMembersTextsOverTheTopicsTitle) {
    openReplies("47");
    auto sent = requestsOf("getMyComment");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"userId", "47"}, {"pageSize", "10"}, {"currPage", "1"}}));
    // Both of the member's texts belong to one topic and share one card, so there is one row with
    // two entries.
    ASSERT_EQ(replies->list().rows().size(), 1u);
    const auto& record = *replies->list().row(0);
    EXPECT_EQ(record.title, "原贴：");
    ASSERT_TRUE(record.sonReplyArray);
    ASSERT_EQ(record.sonReplyArray->size(), 2u);
    // The prefix is put in front by the reading code; the emote code is still plain text in the
    // record.
    EXPECT_EQ((*record.sonReplyArray)[0].content, "回复：我觉得这一批偏甜 #(哈哈)");

    auto shown = card(0);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->replyTexts().size(), 2u);
    const auto& first = *shown->replyTexts()[0];
    EXPECT_DOUBLE_EQ(first.frame().x(), 20);
    EXPECT_DOUBLE_EQ(first.frame().width(), 320 - 40);
    EXPECT_DOUBLE_EQ(first.frame().y(), 10);
    EXPECT_GT(first.frame().height(), 0);
    // The tag is the text's index in sonReplyArray, which ties a text on the card to its entry.
    EXPECT_EQ(first.tag(), 0);
    EXPECT_EQ(shown->replyTexts()[1]->tag(), 1);
    EXPECT_DOUBLE_EQ(shown->card()->frame().x(), 8);
    EXPECT_DOUBLE_EQ(shown->card()->frame().width(), 320 - 16);
    // The half point between the texts and the title box shows as a hairline.
    EXPECT_DOUBLE_EQ(shown->titleBox()->frame().y(), shown->replyContainer()->frame().maxY() + 0.5);
    EXPECT_DOUBLE_EQ(shown->frame().height(), shown->card()->frame().maxY());
}

// The title and the first text lead to the topic, the second text to the floor with the reply
// located. All cases use the same card, so each one returns to the list before the next touch.
TEST_F(TiebaMyTopicListsTest, AReplyCardOpensTheTopicTheFloorOrTheReply) {
    openReplies("47");
    auto shown = card(0);
    ASSERT_TRUE(shown);
    struct Case {
        std::function<void()> touch;
        bool floorScreen;
    } cases[] = {
        {[&] { tap(shown->titleButton()); }, false},
        {[&] { tap(shown->replyTexts()[0]); }, false},
        {[&] { tap(shown->replyTexts()[1]); }, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].touch();
        settle();
        if (cases[i].floorScreen) {
            auto floor = std::dynamic_pointer_cast<TiebaReplyView>(nav->topViewController());
            ASSERT_TRUE(floor) << i;
            EXPECT_EQ(floor->commentInfo()->commentId, "600950001");
            EXPECT_EQ(floor->commentInfo()->locationReplyId, "60095000102") << "located at his reply";
        } else {
            auto topic = std::dynamic_pointer_cast<TiebaTopicView>(nav->topViewController());
            ASSERT_TRUE(topic) << i;
            EXPECT_EQ(topic->topicId(), "600950");
            EXPECT_EQ(topic->tiebaId(), "52002");
        }
        nav->popViewController(false);
        settle();
    }
}

TEST_F(TiebaMyTopicListsTest, MarkersInTheMembersTextsAreNotTakenForTheForumsOwn) {
    // The answer is made up here, since the text needs both markers typed by a member.
    answerWith(
        "tieba.ws", "getMyComment",
        {{"retFlag", true},
         {"count", 1},
         {"item",
          {{{"tiebaId", "52001"},
            {"topicId", "600003"},
            {"title", "t"},
            {"sonItem", {{{"commentId", "1"}, {"replyId", "2"}, {"content", "删 #(删除) 楼 #(楼主)"}}}}}}}},
        platform_server::Fault::Kind::None);
    openReplies("47");
    ASSERT_EQ(replies->list().rows().size(), 1u);
    // Only the markers go; the spaces around them stay. That leaves two spaces between the words
    // and one at the end.
    EXPECT_EQ((*replies->list().row(0)->sonReplyArray)[0].content, "回复：删  楼 ");
}

TEST_F(TiebaMyTopicListsTest, AMemberWithoutRepliesSeesTheEmptyListText) {
    openReplies("46");
    EXPECT_TRUE(replies->list().rows().empty());
    EXPECT_FALSE(replies->noResultBtn()->isHidden());
    EXPECT_TRUE(shows("你还没有回复过贴子"));
}

}  // namespace
