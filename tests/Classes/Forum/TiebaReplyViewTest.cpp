// The floor screen against the local platform server: paged and located replies, the reply input's
// addressing and starting text, and deleting an own reply.
#include <gtest/gtest.h>

#include "Classes/Forum/InklineBaseRun.h"
#include "Classes/Forum/TiebaInputView.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// The floor screen runs against the real server, but the input screen it would open is replaced by
// a recorder. A test can thus read from inputs whom the screen wanted to answer and with which
// starting text, without an input bar being shown.
class TiebaReplyViewTest : public ForumTestBase {
protected:
    void SetUp() override {
        ForumTestBase::SetUp();
        // The replacement lasts as long as this object; resetting it brings the real input back.
        // The callback's parameters have to match those the screen is registered with.
        input = std::make_unique<
            ScreenDirectory::Replacement<void(std::shared_ptr<ui::ViewController>, const ns::Value&,
                                              const std::string&, int, std::function<void()>)>>(
            screens::forum::commentInput,
            [this](std::shared_ptr<ui::ViewController>, const ns::Value& send, const std::string& text,
                   int kind, std::function<void()> sent) {
                inputs.push_back({send, text, kind});
                afterSend = std::move(sent);
            });
    }
    void TearDown() override {
        // The recorder refers to this fixture, so it is taken out before the base class clears up.
        input.reset();
        ForumTestBase::TearDown();
    }
    // The first floor of topic 600003 (thirty replies) as the topic screen hands it over.
    std::shared_ptr<TiebaCommentInfo> firstFloor() {
        auto floor = std::make_shared<TiebaCommentInfo>();
        floor->tiebaId = "52001";
        floor->topicId = "600003";
        floor->commentId = "600003001";
        floor->hostUserId = "44";
        floor->userId = "41";
        floor->userName = "龙井阿姨";
        floor->floorNum = "第1楼";
        floor->content = "同意楼上";
        floor->count = "30";
        floor->replyId1 = "60000300101";
        floor->userName1 = "茶友小林";
        return floor;
    }
    // As the tests use showType, 0 just shows the floor, 1 adds the button to the topic, 2 opens
    // the input for the floor and 3 opens it for the first reply. With needLoadAll the floor's own
    // data is fetched first, so the ids are enough in the record.
    void open(std::shared_ptr<TiebaCommentInfo> floor, int showType, bool needLoadAll) {
        screen = std::make_shared<TiebaReplyView>(info, std::move(floor), showType, needLoadAll);
        push(screen);
    }
    void scrollToEnd() {
        auto table = screen->replyTableView();
        // Going to the top first makes the step to the end a real move, even if the table already
        // stood there.
        table->setContentOffset({0, 0});
        table->layoutIfNeeded();
        table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height())});
        table->layoutIfNeeded();
        loop().drain();
        settle();
    }
    struct Input {
        ns::Value send;
        std::string text;
        int kind;
    };
    std::unique_ptr<ScreenDirectory::Replacement<void(std::shared_ptr<ui::ViewController>, const ns::Value&,
                                                      const std::string&, int, std::function<void()>)>>
        input;
    std::vector<Input> inputs;
    std::function<void()> afterSend;
    std::shared_ptr<TiebaReplyView> screen;
};

TEST_F(TiebaReplyViewTest, RepliesPageByTenUntilTheCountIsReached) {
    open(firstFloor(), 0, false);
    EXPECT_EQ(screen->topLabel()->text(), "第1楼");
    EXPECT_TRUE(screen->goTopicButton()->isHidden());
    EXPECT_EQ(screen->replyArray().size(), 10u);
    EXPECT_EQ(screen->floorCount(), 30);
    scrollToEnd();
    scrollToEnd();
    EXPECT_EQ(screen->replyArray().size(), 30u);
    // All 30 replies are shown, so this third scroll must not ask for a page 4.
    scrollToEnd();
    std::vector<std::string> pages;
    for (const auto& r : requestsOf("getSonCommentReply")) pages.push_back(r["currPage"]);
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(inputs.empty());

    // A page asked for again after a reply was sent adds only the new reply.
    query(
        "INSERT INTO forum_replies (replyId, commentId, userId, replyName, content, subTime) "
        "VALUES (60000300131, 600003001, 33, '龙井阿姨', '新回复', '2026-12-17 10:00:00')");
    // The new reply went straight into the database, so the screen learns of it only by asking
    // again. The count of 31 then makes a page 4 due.
    screen->addShowTableData();
    settle();
    EXPECT_EQ(screen->floorCount(), 31);
    scrollToEnd();
    EXPECT_EQ(screen->replyArray().size(), 31u) << "page 3 again added nothing; page 4 the new reply";
    EXPECT_EQ(screen->replyArray().back().replyId, "60000300131");
}

TEST_F(TiebaReplyViewTest, AFloorOpenedAtAReplyLoadsTheFloorThenTheLocatedPage) {
    auto floor = std::make_shared<TiebaCommentInfo>();
    floor->tiebaId = "52001";
    floor->topicId = "600003";
    floor->commentId = "600003001";
    floor->locationReplyId = "60000300125";
    open(floor, 1, true);
    EXPECT_EQ(requestsOf("getCommentDetail").size(), 1u);
    auto located = requestsOf("getSonCommentReplyLocation");
    ASSERT_EQ(located.size(), 1u);
    EXPECT_EQ(located[0]["replyId"], "60000300125");
    EXPECT_FALSE(screen->goTopicButton()->isHidden());
    // The spaces around the number show that the label comes from the floor's detail, as floors
    // from a list are written without them.
    EXPECT_EQ(screen->topLabel()->text(), "第 1 楼");
    ASSERT_EQ(screen->replyArray().size(), 10u);
    // Reply 25 stands on the third page of ten, which holds replies 21 to 30, so the list starts
    // at 21 and the count is 30 less the 20 before it.
    EXPECT_EQ(screen->replyArray().front().replyId, "60000300121");
    EXPECT_EQ(screen->floorCount(), 10) << "replies from the located page on";
    scrollToEnd();
    EXPECT_EQ(requestsOf("getSonCommentReplyLocation").size(), 1u) << "no page after the last";
}

TEST_F(TiebaReplyViewTest, TheInputAnswersTheFloorOrAReplyWithItsName) {
    open(firstFloor(), 3, false);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].text, " 回复 茶友小林：");
    EXPECT_EQ(inputs[0].kind, 1);
    // The ids are compared through their description, so it does not matter whether they are kept
    // as numbers or as texts.
    EXPECT_EQ(inputs[0].send["replyId"].description(), "60000300101");
    EXPECT_EQ(inputs[0].send["commentId"].description(), "600003001");
    nav->popViewController(false);
    open(firstFloor(), 2, false);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[1].text, "");
    // The reply id "0" addresses the floor itself, which is why there is no name in the starting
    // text.
    EXPECT_EQ(inputs[1].send["replyId"].description(), "0");
}

TEST_F(TiebaReplyViewTest, TheFloorsMoreButtonSlidesOutItsPopUpWhoseReplyOpensTheInput) {
    input.reset();  // the real input bar
    open(firstFloor(), 0, false);
    auto more = screen->floorMoreButton();
    ASSERT_TRUE(more);
    ASSERT_TRUE(tap(more));
    auto popup = screen->floorMoreView();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->superview(), screen->commentDetailView()) << "in the header, behind the button";
    EXPECT_EQ(popup->orgFrame, (ui::Rect{more->frame().x(), more->frame().y(), 95, 40}));
    EXPECT_TRUE(popup->deleteBtn()->isHidden());
    // The presentation gives the place shown during the slide. It begins at the middle of the
    // resting frame and ends 95 further left, the pop-up's full width.
    EXPECT_EQ(popup->presentation().center.x, popup->orgFrame.midX()) << "it starts behind the button";
    advance(0.25);
    EXPECT_EQ(popup->presentation().center.x, popup->orgFrame.midX() - 95) << "and slides out to its left";

    // A second tap slides it back and takes it away.
    ASSERT_TRUE(tap(more));
    advance(0.25);
    // The pop-up is removed when the slide has ended, and that step needs a run of the loop after
    // the clock has moved.
    loop().drain();
    EXPECT_FALSE(popup->superview());
    EXPECT_TRUE(popup->isHidden());

    // Its reply button answers the floor: the pop-up goes and the input opens.
    ASSERT_TRUE(tap(more));
    advance(0.25);
    ASSERT_TRUE(ui::EventInjector(window).tapText("评论"));
    // The same order again: the loop takes up the tap, the clock lets the slide finish, and the
    // loop then runs what follows it.
    loop().drain();
    advance(0.25);
    loop().drain();
    EXPECT_FALSE(popup->superview());
    std::shared_ptr<TiebaInputView> bar;
    // The bar is looked for among the views of the screen by its type.
    for (const auto& view : screen->sView()->subviews())
        if (auto found = std::dynamic_pointer_cast<TiebaInputView>(view)) bar = found;
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isOpen());
    EXPECT_EQ(bar->baseSendInfo.replyId, "0");

    // Leaving the floor closes the input; the pop-up shown then goes too.
    screen->floorMoreBtn();
    ASSERT_TRUE(popup->superview());
    nav->pushViewController(std::make_shared<ui::ViewController>(), false);
    advance(0.25);
    loop().drain();
    EXPECT_FALSE(bar->isOpen());
    // Closing must also give up the focus, or the keyboard would stay with a hidden bar.
    EXPECT_FALSE(bar->inputTextView()->isFirstResponder());
    EXPECT_FALSE(popup->superview());
}

TEST_F(TiebaReplyViewTest, TheMemberDeletesHisOwnReplyAfterConfirming) {
    // Without arguments this signs in member 31, the author of the floor's first reply, as the
    // delete request below confirms.
    signIn();
    open(firstFloor(), 0, false);
    ASSERT_EQ(screen->replyArray().front().replyId, "60000300101");
    EXPECT_NE(screen->replyArray().front().content.find("#(删除)"), std::string::npos);
    EXPECT_EQ(screen->replyArray()[1].content.find("#(删除)"), std::string::npos) << "another member's";
    // The touch on the delete marker is reported directly with its kind, so the test need not find
    // the marker's place in the text.
    screen->replyTouched("60000300101", InklineBaseRun::kDeleteRun);
    // Lets the question come up before its button is pressed.
    loop().drain();
    press("确定");
    EXPECT_EQ(requestsOf("delReply").back()["userId"], "31");
    // The count goes from 30 to 29 together with the row, so later paging reckons with the shorter
    // list.
    EXPECT_EQ(screen->floorCount(), 29);
    EXPECT_NE(screen->replyArray().front().replyId, "60000300101");
    EXPECT_TRUE(shows("删除成功"));
}

}  // namespace
