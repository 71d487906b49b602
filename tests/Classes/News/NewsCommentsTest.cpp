// Comments, the reply thread and the replies to the member, against the seeded comments.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/News/DynamicInfoCommentCell.h"
#include "Classes/News/DynamicInfoCommentView.h"
#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/InfoReplyDetailView.h"
#include "Classes/News/InfoReplymeListView.h"
#include "Classes/News/NewsComment.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Keyboard.h"
#include "tests/Classes/News/NewsTestBase.h"

namespace {

// Drives the comment list, the reply thread and the list of replies to the member against a seeded
// server, checking both what the screens show and what requests they send. A typical test signs
// in, pushes a screen, acts through the table's delegate or a button method, lets the traffic
// settle and reads the last request of a method. Toasts and server faults stay until cleared, so
// tests clear them between steps that look for the same text or need a working server. Row
// positions come from looking up a comment's id, since sending and deleting change the order.
class NewsCommentsTest : public NewsTestBase {
protected:
    // The item id, and the detail screen if there is one, are set before the push, because the
    // first page is requested while the screen comes up. Without a detail screen the list works
    // alone.
    std::shared_ptr<DynamicInfoCommentView> comments(
        const std::string& newsId, std::shared_ptr<DynamicInfoDetailView> detail = nullptr) {
        auto view = std::make_shared<DynamicInfoCommentView>();
        view->setCellId(newsId);
        if (detail) view->setDetailView(detail);
        return push(view);
    }
    // The row of the comment with that id.
    template <class Screen>
    int rowOf(const Screen& screen, const std::string& id) {
        // Ids are compared as text, so a row matches whether its id came as a number or a string.
        const auto& rows = screen->totalArray();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]["id"].description() == id) return static_cast<int>(i);
        // -1 stands for "not in the loaded rows"; a comment on a page not yet fetched gives it
        // too.
        return -1;
    }
    // Confirms "删除" of the sheet a screen shows.
    template <class Screen>
    void confirmDelete(const std::shared_ptr<Screen>& screen) {
        // The sheet is built here to supply a destructive button index, and the screen's handler
        // is called with it directly. Which comment goes is decided by the row the screen has
        // chosen, not by the sheet.
        auto sheet = ui::ActionSheet::create("删除我的评论", {}, "取消", "删除");
        screen->commentList()->clickedButtonAtIndex(*sheet, sheet->destructiveButtonIndex());
        settle();
    }
};

TEST_F(NewsCommentsTest, ShownNamesAndThePidRule) {
    // The five characters from the fourth on become stars: 11 digits keep three at each end, while
    // 10 digits keep three in front and two behind.
    EXPECT_EQ(NewsComment::shownName("13912345678"), "139*****678");
    EXPECT_EQ(NewsComment::shownName("0571123456"), "057*****56");
    // Nine digits are too few to be masked.
    EXPECT_EQ(NewsComment::shownName("139123456"), "139123456");
    // Four characters, yet twelve bytes in UTF-8: a rule that counted bytes alone would take this
    // name for a long one.
    EXPECT_EQ(NewsComment::shownName("山间清风"), "山间清风");
    // A pid of "0", "-1" or nothing marks a comment that starts its own thread, so its own id 7 is
    // the thread id; pid 5 points to thread 5.
    for (auto [pid, expected] : {std::pair{"0", "7"}, {"-1", "7"}, {"", "7"}, {"5", "5"}})
        EXPECT_EQ(NewsComment::threadId(ns::Value(ns::Dictionary{{"id", 7}, {"pid", pid}})), expected) << pid;
    EXPECT_EQ(NewsComment::threadId(ns::Value(ns::Dictionary{{"id", 7}})), "7");
    // Nobody signed in (an empty id) owns no comment, also not one whose author is empty.
    EXPECT_FALSE(NewsComment::isOwn(ns::Value(ns::Dictionary{{"userId", ""}}), ""));
    // "0" counts as nobody signed in, even where the author's id is the same.
    EXPECT_FALSE(NewsComment::isOwn(ns::Value(ns::Dictionary{{"userId", "0"}}), "0"));
    // The author's id may be a number while the member's is text; they still match.
    EXPECT_TRUE(NewsComment::isOwn(ns::Value(ns::Dictionary{{"userId", 31}}), "31"));
}

// 45 comments at 20 a page arrive as 20, 20 and 5. The short third page ends the paging, so a
// further load must not reach the server.
TEST_F(NewsCommentsTest, FortyFiveCommentsComeInThreePages) {
    auto view = comments("1001");
    EXPECT_EQ(requestsOf("commentList").back(),
              (nlohmann::json{{"interfaces", "1001"}, {"pageSize", "20"}, {"currPage", "1"}}));
    EXPECT_EQ(view->totalArray().size(), 20u);
    view->loadingForMoreData();
    // Each page is let in before the next is asked for, so the two loads fetch pages 2 and 3.
    settle();
    view->loadingForMoreData();
    settle();
    EXPECT_EQ(view->totalArray().size(), 45u);
    EXPECT_FALSE(view->queryMorePromptView()->isActive());
    // The count is taken after the last page, so the final check sees just what the extra load
    // sends.
    const size_t asked = requestsOf("commentList").size();
    view->loadingForMoreData();
    settle();
    EXPECT_EQ(requestsOf("commentList").size(), asked);
}

TEST_F(NewsCommentsTest, SendKeepsTheTextUntilItIsSentAndTheListShowsTheNewComment) {
    signIn();
    auto view = comments("1002");
    EXPECT_TRUE(view->totalArray().empty());
    view->composeView()->setText("清香");
    // The first send is answered with HTTP 500: the member gets the failure notice and keeps the
    // typed text for another try.
    server.setFault("info.ws", "saveNewComment", {platform_server::Fault::Kind::Http500});
    view->commitBtn();
    settle();
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_EQ(view->composeView()->text(), "清香");
    // The notice and the fault are both removed, so the second send meets a working server and its
    // own toast is what gets checked.
    clearToasts();
    server.clearFaults();
    view->commitBtn();
    settle();
    EXPECT_TRUE(shows("发表评论成功"));
    EXPECT_EQ(view->composeView()->text(), "");
    // The new comment is read from the list after it has loaded again, not from the compose field,
    // which is empty by now.
    ASSERT_EQ(view->totalArray().size(), 1u);
    EXPECT_EQ(view->totalArray()[0]["content"].description(), "清香");
    // A new comment carries no pid and no reply fields; these appear when a thread is answered.
    EXPECT_EQ(requestsOf("saveNewComment").back(), (nlohmann::json{{"interfaces", "1002"},
                                                                   {"userId", "31"},
                                                                   {"userName", "茶友小林"},
                                                                   {"userPicUrl", ""},
                                                                   {"content", "清香"}}));
}

TEST_F(NewsCommentsTest, TheBarAndTheComposePanelRideTheKeyboardInItsDurationAndCurve) {
    auto view = comments("1002");
    // Animations recorded while the screen was pushed are dropped, so the counts below start from
    // zero.
    ui::View::clearRecordedAnimations();
    // Focus given to the bar's field is passed on to the compose view, which is where the member
    // types.
    ASSERT_TRUE(view->bottomField()->becomeFirstResponder());
    loop().drain();
    EXPECT_TRUE(view->composeView()->isFirstResponder());
    // Counts the recorded animations having both the keyboard's duration and its curve; one that
    // matches in just one of them is left out.
    const auto keyboardMoves = [] {
        const auto& records = ui::View::recordedAnimations();
        return std::count_if(records.begin(), records.end(), [](const ui::AnimationRecord& r) {
            return r.duration == ui::Keyboard::kAnimationDuration &&
                   static_cast<int>(r.curve) == ui::Keyboard::kAnimationCurve;
        });
    };
    EXPECT_EQ(keyboardMoves(), 1);
    view->composeView()->resignFirstResponder();
    loop().drain();
    // The records are not cleared in between, so 2 means one move up and one down, with bar and
    // panel sharing a single animation each way.
    EXPECT_EQ(keyboardMoves(), 2);
}

// The masked name is for display: it goes into the prompt and the reply's text, while the
// request's author field holds the full name so the server gets the real one.
TEST_F(NewsCommentsTest, AReplyNamesTheThreadAndTheUnmaskedAuthor) {
    signIn();
    auto view = comments("1001");
    const int row = rowOf(view, "5045");  // by 13912345678
    ASSERT_GE(row, 0);
    // The index path in braces is section first, then row.
    view->tableView()->delegate()->didSelectRowAtIndexPath(*view->tableView(), {0, row});
    loop().drain();
    EXPECT_EQ(view->replyStr(), "回复139*****678 :");
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // check; more placeholder text may follow.
    EXPECT_EQ(view->bottomField()->placeholder().rfind("回复139*****678 :", 0), 0u);
    EXPECT_FALSE(view->composePanel()->isHidden());
    EXPECT_TRUE(view->composeView()->isFirstResponder());
    view->composeView()->setText("同感");
    // The change is reported by hand, as typing would report it, before the send button's state is
    // read.
    view->textViewDidChange(*view->composeView());
    EXPECT_TRUE(view->sendButton()->isEnabled());
    view->commitBtn();
    settle();
    auto request = requestsOf("replyInfoComment").back();
    EXPECT_EQ(request["content"], "回复139*****678 :同感");
    // This comment starts a thread, so the reply's pid is its own id.
    EXPECT_EQ(request["pid"], "5045");
    EXPECT_EQ(request["replyUserId"], "41");
    EXPECT_EQ(request["replyUserName"], "13912345678");
    // The list has loaded again and the reply stands first, with its prefix as part of the stored
    // text.
    EXPECT_EQ(view->totalArray()[0]["content"].description(), "回复139*****678 :同感");
}

// The item screen lies under the comment list and is handed to it, so the list can report its
// count back on leaving. The member's comment is written first, which gives one row to praise and
// then delete.
TEST_F(NewsCommentsTest, PraiseCountsOnceAndDeletingTheOnlyOwnCommentEmptiesTheList) {
    signIn();
    auto detail = std::make_shared<DynamicInfoDetailView>();
    detail->setCellId("1002");
    push(detail);
    auto view = comments("1002", detail);
    view->composeView()->setText("第一");
    view->commitBtn();
    settle();
    ASSERT_EQ(view->totalArray().size(), 1u);
    clearToasts();

    view->pressAssist(0);
    settle();
    EXPECT_EQ(requestsOf("praise").back()["userId"], "31");
    auto cell =
        std::dynamic_pointer_cast<DynamicInfoCommentCell>(view->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->praiseLabel()->text(), "1");
    // The first praise's toast is cleared, so the next check can be met just by the second press.
    clearToasts();
    view->pressAssist(0);
    settle();
    EXPECT_TRUE(shows("您已经赞过了"));
    clearToasts();

    // Choosing one's own comment is what makes it the one the confirmation below deletes.
    view->tableView()->delegate()->didSelectRowAtIndexPath(*view->tableView(), {0, 0});
    loop().drain();
    confirmDelete(view);
    EXPECT_TRUE(shows("删除评论成功"));
    EXPECT_TRUE(view->totalArray().empty());
    // Leaving reports the count, also 0.
    detail->setCommentCount("1");
    view->backBtn();
    loop().drain();
    EXPECT_EQ(detail->commentCount(), "0");
}

TEST_F(NewsCommentsTest, AnotherMembersCommentIsNotDeleted) {
    signIn("42", "山间清风");
    auto view = comments("1004");
    // 6001 is 茶友小林's: choosing it offers a reply, not a delete.
    view->tableView()->delegate()->didSelectRowAtIndexPath(*view->tableView(), {0, rowOf(view, "6001")});
    loop().drain();
    // The reply prefix shows which way the choice went for a comment by another author.
    EXPECT_EQ(view->replyStr(), "回复茶友小林 :");
    EXPECT_TRUE(requestsOf("deleteComment").empty());
}

// Thread 6001 belongs to member 31, who is signed in, and its second row to member 42. This lets
// the test tell a reply to the thread's author from one to the chosen row's author by replyUserId
// alone.
TEST_F(NewsCommentsTest, TheThreadAnswersTheChosenRowOrItsAuthorAndDeletesOwnReplies) {
    signIn();
    auto thread = std::make_shared<InfoReplyDetailView>();
    // Despite its name the setter takes the id of the thread's first comment, sent as pid; the
    // news item's id, 1004, comes with the rows.
    thread->setNewsId("6001");
    push(thread);
    EXPECT_EQ(requestsOf("replyDetail").back(), (nlohmann::json{{"pid", "6001"}}));
    ASSERT_EQ(thread->totalArray().size(), 4u);
    EXPECT_EQ(thread->totalArray()[0]["newsId"].description(), "1004");
    // The send button is its pictures, the word 发送 drawn in them.
    const auto send = thread->sendButton();
    EXPECT_EQ(send->currentTitle(), "");
    for (const auto& [state, file] : {std::pair{ui::ControlStateNormal, "sys_info_sendon@2x.png"},
                                      std::pair{ui::ControlStateDisabled, "sys_info_sendoff@2x.png"}}) {
        // Both button states need a picture: the title is empty, so a missing one would leave a
        // blank button.
        ASSERT_TRUE(send->image(state)) << file;
        EXPECT_EQ(std::filesystem::path(send->image(state)->path()).filename(), file);
    }

    // A row chosen, then the keyboard gone: the reply goes to the thread's author.
    thread->tableView()->delegate()->didSelectRowAtIndexPath(*thread->tableView(), {0, 1});
    loop().drain();
    EXPECT_EQ(thread->replyStr(), "回复山间清风 :");
    // Losing the keyboard drops the chosen row, so the text goes out without a prefix and to the
    // thread's author.
    thread->field()->resignFirstResponder();
    loop().drain();
    EXPECT_EQ(thread->replyStr(), "");
    thread->field()->setText("谢谢");
    thread->sendBtn();
    settle();
    auto request = requestsOf("replyInfoComment").back();
    EXPECT_EQ(request["content"], "谢谢");
    // "interfaces" names the news item and pid the thread; the two ids must not be swapped.
    EXPECT_EQ(request["interfaces"], "1004");
    EXPECT_EQ(request["pid"], "6001");
    EXPECT_EQ(request["replyUserId"], "31");
    // Four rows before, five after: the thread has taken in the new reply.
    EXPECT_EQ(thread->totalArray().size(), 5u);
    clearToasts();

    // While a row is chosen the reply goes to its author.
    thread->tableView()->delegate()->didSelectRowAtIndexPath(*thread->tableView(), {0, 1});
    loop().drain();
    // The keyboard stays up this time, so the chosen row still counts when the reply is sent.
    thread->field()->setText("好");
    thread->sendBtn();
    settle();
    request = requestsOf("replyInfoComment").back();
    EXPECT_EQ(request["content"], "回复山间清风 :好");
    EXPECT_EQ(request["replyUserId"], "42");
    clearToasts();

    // Own reply 6004: deleted with the thread's id as pid.
    const int own = rowOf(thread, "6004");
    thread->tableView()->delegate()->didSelectRowAtIndexPath(*thread->tableView(), {0, own});
    loop().drain();
    confirmDelete(thread);
    // A delete names the comment, the member and the thread it stands in.
    EXPECT_EQ(requestsOf("deleteComment").back(),
              (nlohmann::json{{"interfaces", "6004"}, {"userId", "31"}, {"pid", "6001"}}));
    EXPECT_EQ(rowOf(thread, "6004"), -1);

    // The first row's link opens the item.
    thread->infoDetailBtn();
    loop().drain();
    auto detail = std::dynamic_pointer_cast<DynamicInfoDetailView>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cellId(), "1004");
}

// A comment or reply on its way: a second tap meanwhile sends nothing.
TEST_F(NewsCommentsTest, ASecondSendWhileTheFirstIsOnItsWaySendsNothing) {
    // The server holds the first answer back, so the second tap falls while the request is under
    // way. The comment list and the thread go through the same steps.
    signIn();
    auto view = comments("1002");
    auto thread = std::make_shared<InfoReplyDetailView>();
    thread->setNewsId("6001");
    struct Case {
        const char* method;
        std::function<void()> send;
    };
    // Each send writes its text again, so the second tap is not turned down merely for an empty
    // field. The functions refer to the two screens above, which outlive them.
    const Case cases[] = {
        {"saveNewComment",
         [&] {
             view->composeView()->setText("清香");
             view->commitBtn();
         }},
        {"replyInfoComment",
         [&] {
             thread->field()->setText("谢谢");
             thread->sendBtn();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The method names are compared as text, not as pointers. The thread is pushed just for
        // its own case, after the comment list has been dealt with.
        if (c.method == std::string("replyInfoComment")) push(thread);
        server.setFault("info.ws", c.method, {platform_server::Fault::Kind::Hold});
        c.send();
        c.send();
        server.releaseHeld();
        settle();
        // The hold is lifted before the later send, which would otherwise get stuck as well.
        server.clearFaults();
        EXPECT_EQ(requestsOf(c.method).size(), 1u);
        EXPECT_TRUE(shows("发表评论成功"));
        clearToasts();
        // Once it went, the next one goes.
        c.send();
        settle();
        // One request from the double tap and one from the later send: the block must end once an
        // answer is in.
        EXPECT_EQ(requestsOf(c.method).size(), 2u);
        clearToasts();
    }
}

// After a sent comment the list reloads: the busy indicator turns until the reloaded page is in.
TEST_F(NewsCommentsTest, TheBusyIndicatorTurnsWhileTheListReloadsAfterASend) {
    signIn();
    auto view = comments("1002");
    // The count includes the first load, so a higher one means the reload has reached the server.
    const size_t listed = requestsOf("commentList").size();
    // The hold is set after the first load and for the list alone, so the comment itself is still
    // saved.
    server.setFault("info.ws", "commentList", {platform_server::Fault::Kind::Hold});
    view->composeView()->setText("清香");
    view->commitBtn();
    // Waits for the reload request to arrive, which puts the check between the saved comment and
    // the held list.
    ASSERT_TRUE(runUntilServer([&] { return requestsOf("commentList").size() > listed; }));
    loop().drain();
    EXPECT_TRUE(view->busy()->isAnimating());
    server.releaseHeld();
    settle();
    server.clearFaults();
    EXPECT_FALSE(view->busy()->isAnimating());
}

// The comment to delete is read when the member confirms; with none chosen nothing is sent and
// no busy indicator is left turning.
TEST_F(NewsCommentsTest, ConfirmingADeleteWithNoCommentChosenLeavesNothingTurning) {
    signIn();
    auto view = comments("1002");
    // No row has been chosen on either screen, so the handler has no comment id to send and must
    // not start the indicator.
    confirmDelete(view);
    EXPECT_FALSE(view->busy()->isAnimating());
    auto thread = std::make_shared<InfoReplyDetailView>();
    thread->setNewsId("6001");
    push(thread);
    confirmDelete(thread);
    EXPECT_FALSE(thread->busy()->isAnimating());
    // One check at the end covers both screens, as neither confirmation may send a delete.
    EXPECT_TRUE(requestsOf("deleteComment").empty());
}

// The thread comes whole: pulled past its end it asks for nothing more and keeps no room below.
TEST_F(NewsCommentsTest, AThreadPulledPastItsEndAsksForNothingMore) {
    // Nobody is signed in here: reading a thread does not need a member.
    auto thread = std::make_shared<InfoReplyDetailView>();
    thread->setNewsId("6001");
    push(thread);
    const size_t asked = requestsOf("replyDetail").size();
    const auto& table = thread->tableView();
    // The table is cut to a height of 100 so that four rows overflow it; otherwise there would be
    // no end to pull past.
    table->setFrame({0, 44, table->bounds().width(), 100});
    // The largest normal offset is the content height less the visible height: with 300 of content
    // it would be 200, and the pull below would go to 210.
    const double end = table->contentSize().height - table->bounds().height();
    ASSERT_GT(end, 0);
    table->setContentOffset({0, end + 10});
    settle();
    EXPECT_EQ(requestsOf("replyDetail").size(), asked);
    // Room left at the bottom would be the sign of a "load more" row that this screen does not
    // use.
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(thread->totalArray().size(), 4u);
}

// The list belongs to the signed-in member, whose id goes into the request. Three rows are fewer
// than a page of 20, so no further page is offered.
TEST_F(NewsCommentsTest, RepliesToTheMemberOpenTheirThreads) {
    signIn();
    auto list = push(std::make_shared<InfoReplymeListView>());
    EXPECT_EQ(requestsOf("replyList").back(),
              (nlohmann::json{{"userId", "31"}, {"pageSize", "20"}, {"currPage", "1"}}));
    ASSERT_EQ(list->totalArray().size(), 3u);
    EXPECT_EQ(list->totalArray()[0]["id"].description(), "6007");
    // The row carries its text height beside the server's fields, kept as an entry of the same
    // dictionary.
    EXPECT_EQ(list->totalArray()[0]["textHeight"].description(), "20");
    EXPECT_FALSE(list->queryMorePromptView()->isActive());
    list->tableView()->delegate()->didSelectRowAtIndexPath(*list->tableView(), {0, 1});
    settle();
    auto thread = std::dynamic_pointer_cast<InfoReplyDetailView>(top());
    ASSERT_TRUE(thread);
    // The thread is opened by its first comment's id, 6001, so the whole conversation loads and
    // not just the chosen reply.
    EXPECT_EQ(requestsOf("replyDetail").back()["pid"], "6001");
}

}  // namespace
