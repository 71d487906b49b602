// The member's messages against the local platform server: the rows of both kinds with their
// bubbles and emote pictures, paging, where a row and its reply button lead, and the empty list.
#include <gtest/gtest.h>

#include "Classes/Forum/TiebaInputView.h"
#include "Classes/Forum/TiebaMyMessageCell.h"
#include "Classes/Forum/TiebaMyMessageView.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// Each test opens the message screen for one member of the server's data: 47 has three messages,
// 31 more than twenty, 46 none. Rows are found by reply id, not by position, so the checks do not
// lean on the order in which the server sends them. open must come first, because rowOf and cell
// read the screen it leaves behind.
class TiebaMyMessageViewTest : public ForumTestBase {
protected:
    void open(const std::string& member) {
        signIn(member, "雨前");
        // A directory entry that builds some other screen gives null here, and the assertion then
        // ends this helper before anything is pushed.
        screen = std::dynamic_pointer_cast<TiebaMyMessageView>(
            ScreenDirectory::open(screens::forum::messages, forumPage));
        ASSERT_TRUE(screen);
        push(screen);
    }
    // Gives the first row with that id, or -1 if there is none. An answer to a topic carries the
    // reply id "0", so "0" finds the first such row and does not single one out when there are
    // several.
    int rowOf(const std::string& replyId) {
        const auto& rows = screen->list().rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->replyId == replyId) return static_cast<int>(i);
        return -1;
    }
    std::shared_ptr<TiebaMyMessageCell> cell(int row) {
        return std::dynamic_pointer_cast<TiebaMyMessageCell>(
            screen->myMessageTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    // The runs are built by initAttributedString, so it has to come before the array is read. The
    // comparison adds 1 for an emote run and 0 for a run of another kind.
    static int emoteRuns(InklineView& text) {
        text.initAttributedString();
        int n = 0;
        for (const auto& run : text.richTextRunsArray()) n += run->type == InklineBaseRun::kEmoteRun;
        return n;
    }

    std::shared_ptr<TiebaMyMessageView> screen;
};

TEST_F(TiebaMyMessageViewTest, RowsShowTheAnswerAndInTheBubbleWhatWasAnswered) {
    open("47");
    auto sent = requestsOf("msgList");
    ASSERT_EQ(sent.size(), 1u);
    // The numbers travel as texts: a JSON 10 would not equal the "10" expected here.
    EXPECT_EQ(sent[0], (nlohmann::json{{"userId", "47"}, {"pageSize", "10"}, {"currPage", "1"}}));
    ASSERT_EQ(screen->list().rows().size(), 3u);
    EXPECT_TRUE(screen->noResultBtn()->isHidden());

    auto toFloor = cell(rowOf("60095000101"));
    ASSERT_TRUE(toFloor);
    EXPECT_EQ(toFloor->nameLabel()->text(), "老周");
    EXPECT_EQ(toFloor->myContentText()->text(), "回复我的评论：我觉得这一批偏甜 #(哈哈)");
    EXPECT_EQ(emoteRuns(*toFloor->contentText()), 1) << "同感，尤其是第二泡 #(赞)";
    EXPECT_EQ(emoteRuns(*toFloor->myContentText()), 1);

    auto onTopic = cell(rowOf("0"));
    ASSERT_TRUE(onTopic);
    // A search backwards from position 0 can match only at 0, so this checks the beginning of the
    // text and leaves the rest open.
    EXPECT_EQ(onTopic->myContentText()->text().rfind("回复我的主题：", 0), 0u);

    // The column of texts and the bubble under the author's text, the row ending under the forum.
    const double width = 320 - 70;
    // The column runs from 60 to 310, which leaves 10 free at the right edge of the 320 wide row.
    EXPECT_DOUBLE_EQ(toFloor->contentText()->frame().x(), 60);
    EXPECT_DOUBLE_EQ(toFloor->contentText()->frame().width(), width);
    EXPECT_DOUBLE_EQ(toFloor->contentText()->frame().height(), toFloor->contentText()->getLabelRealHeight());
    EXPECT_GT(toFloor->contentText()->frame().height(), 0);
    // From here down each part hangs on the bottom of the one above it, so a text that grows by 16
    // moves the bubble, the forum line and the row's end down by 16 as well.
    EXPECT_DOUBLE_EQ(toFloor->bubble()->frame().y(), toFloor->contentText()->frame().maxY() + 5);
    EXPECT_DOUBLE_EQ(toFloor->bubble()->frame().height(), toFloor->myContentText()->frame().height() + 15);
    EXPECT_DOUBLE_EQ(toFloor->forumLabel()->frame().y(), toFloor->bubble()->frame().maxY() + 10);
    EXPECT_DOUBLE_EQ(toFloor->replyButton()->frame().maxX(), 320 - 15);
    EXPECT_DOUBLE_EQ(toFloor->frame().height(), toFloor->forumLabel()->frame().maxY() + 10);
}

// The reply id decides the way: "0" leads to the topic screen, a real id to the floor screen,
// which then asks the server where that reply stands.
TEST_F(TiebaMyMessageViewTest, ARowOpensTheTopicAtTheFloorOrTheFloorAtTheReply) {
    open("47");
    ASSERT_TRUE(tap(cell(rowOf("0"))->contentView()));
    settle();
    auto topic = std::dynamic_pointer_cast<TiebaTopicView>(nav->topViewController());
    ASSERT_TRUE(topic) << "an answer on his topic";
    EXPECT_EQ(topic->topicId(), "600901");
    // The list has to be on top again before its next row is tapped.
    nav->popViewController(false);
    settle();

    ASSERT_TRUE(tap(cell(rowOf("60095000101"))->contentView()));
    settle();
    auto floor = std::dynamic_pointer_cast<TiebaReplyView>(nav->topViewController());
    ASSERT_TRUE(floor) << "a reply to his floor";
    settle();
    auto located = requestsOf("getSonCommentReplyLocation");
    ASSERT_FALSE(located.empty());
    EXPECT_EQ(located.back()["replyId"], "60095000101");
    EXPECT_EQ(located.back()["commentId"], "600950001");
}

TEST_F(TiebaMyMessageViewTest, TheReplyButtonAnswersTheAuthorWhereHeWroteWithOneInput) {
    open("47");
    ASSERT_TRUE(tap(cell(rowOf("60095000101"))->replyButton()));
    auto input = screen->tiebaInputView();
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->isOpen());
    EXPECT_EQ(input->inputType(), TiebaInputView::kReply);
    EXPECT_EQ(input->inputTextView()->text(), " 回复 老周：");
    EXPECT_EQ(input->baseSendInfo.userId, "47");
    EXPECT_EQ(input->baseSendInfo.commentId, "600950001");
    EXPECT_EQ(input->baseSendInfo.replyId, "60095000101");

    input->close();
    advance(1);  // the input goes down
    ASSERT_TRUE(tap(cell(rowOf("0"))->replyButton()));
    // Comparing the shared pointers compares addresses, so a second input with equal contents
    // would fail here.
    EXPECT_EQ(screen->tiebaInputView(), input) << "one input for every row";
    EXPECT_EQ(input->baseSendInfo.replyId, "0") << "an answer on his topic goes to the floor";
    EXPECT_EQ(input->baseSendInfo.topicId, "600901");

    nav->pushViewController(std::make_shared<ui::ViewController>(), false);
    // The input closes through work on the loop, so the loop is run before the check.
    loop().drain();
    EXPECT_FALSE(input->isOpen()) << "leaving the screen closes the input";
}

// The expected count is taken from the database as the sum of the two kinds of row: other members'
// comments on topics of member 31, and other members' replies to his comments. What he wrote
// himself is left out of both.
TEST_F(TiebaMyMessageViewTest, PagesFollowTheCountAndNoMessagesShowTheEmptyPicture) {
    const size_t total =
        query(
            "SELECT COUNT(*) AS n FROM forum_comments c JOIN forum_topics t ON t.topicId = c.topicId "
            "WHERE t.userId = 31 AND c.userId <> 31")[0]["n"]
            .get<size_t>() +
        query(
            "SELECT COUNT(*) AS n FROM forum_replies r JOIN forum_comments c ON c.commentId = "
            "r.commentId WHERE c.userId = 31 AND r.userId <> 31")[0]["n"]
            .get<size_t>();
    ASSERT_GT(total, 20u);
    open("31");
    EXPECT_EQ(screen->list().totalCount(), static_cast<int>(total));
    // Each call reaches the end once and brings one page: 10 rows become 20, then 30.
    showLastRow(screen->myMessageTableView());
    showLastRow(screen->myMessageTableView());
    // Three full pages, so the data has to hold at least 30 messages for this member.
    EXPECT_EQ(screen->list().rows().size(), 30u);
    EXPECT_EQ(requestsOf("msgList").back()["currPage"], "3");
    nav->popViewController(false);

    open("46");
    EXPECT_TRUE(screen->list().rows().empty());
    EXPECT_FALSE(screen->noResultBtn()->isHidden());
    EXPECT_TRUE(shows("还没有人回复你..."));
}

}  // namespace
