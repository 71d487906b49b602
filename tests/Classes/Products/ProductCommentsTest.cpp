// The product comment list with its rating tabs, and the member's comment centre with its compose
// panel and comment detail, against the seeded comments.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>

#include "Classes/Products/ProductCommentCenterView.h"
#include "Classes/Products/ProductCommentDetailView.h"
#include "Classes/Products/ProductCommentListView.h"
#include "Classes/ShareFunction/BaseTopView.h"
#include "Classes/ShareFunction/ScreenLook.h"
#include "Platform/UIKit/Image.h"
#include "tests/Classes/Products/ProductsTestBase.h"

namespace {

using Kind = platform_server::Fault::Kind;
using ScreenLook::color;

// Runs the comment screens against a test server with seeded comments and checks two sides: what a
// screen shows or holds, and what it sent. A test pushes a screen, acts on it by taps or direct
// calls, and settles before it reads the result. Server faults and canned answers are set before
// the action they should affect. Requests and toasts gather as a test goes on, so they are cleared
// between steps that would otherwise be confused. The comment centre loads its rows for the
// signed-in member, so tests that need rows from the start sign in before they push it.
class ProductCommentsTest : public ProductsTestBase {
protected:
    void scrollToEnd(const std::shared_ptr<ProductCommentListView>& list) {
        scrollPastEnd(list->tableView());
        settle();
    }
};

TEST_F(ProductCommentsTest, TheTabsCountEachRatingAndPageThroughTheirComments) {
    // Product 4001: 45 comments, 15 of each score.
    auto list = push(ProductCommentListView::create("4001"));
    // Comments come 20 to a page, so 45 need three pages (20 + 20 + 5): the first on opening, one
    // for each scroll below.
    ASSERT_EQ(list->totalArray().size(), 20u);
    EXPECT_EQ(list->tabs()[0]->title(), "全部(45)");
    EXPECT_EQ(list->tabs()[1]->title(), "好评(15)");
    EXPECT_EQ(list->tabs()[2]->title(), "中评(15)");
    EXPECT_EQ(list->tabs()[3]->title(), "差评(15)");
    scrollToEnd(list);
    scrollToEnd(list);
    EXPECT_EQ(list->totalArray().size(), 45u);
    // The flag is still set although the last page is in and the prompt has stopped, so it must
    // not be read as "a call is under way".
    EXPECT_TRUE(list->isLoading());
    EXPECT_FALSE(list->queryMorePromptView()->isActive());
    // The expected values carry their own quotes because page numbers travel as JSON strings, not
    // numbers.
    EXPECT_EQ(sent("commentList", "currPage"), (std::vector<std::string>{"\"1\"", "\"2\"", "\"3\""}));

    // Without this, front() below would return the request from opening the list instead of the
    // one the tab sent.
    server.clearRequests();
    ui::EventInjector(window).tapView(list->tabs()[1]);
    settle();
    auto request = requestsOf("commentList").front();
    EXPECT_EQ(request["type"], "1");
    EXPECT_EQ(request["productId"], "4001");
    EXPECT_EQ(request["pageSize"], "20");
    EXPECT_EQ(list->totalArray().size(), 15u);
    for (const auto& row : list->totalArray()) EXPECT_EQ(row["score"].intValue(), 1);
    EXPECT_EQ(list->tabs()[0]->title(), "全部(45)");  // the counts of the last "全部" load stay
    server.clearRequests();
    ui::EventInjector(window).tapView(list->tabs()[1]);  // the selected tab
    settle();
    EXPECT_TRUE(requestsOf("commentList").empty());
}

TEST_F(ProductCommentsTest, AFailedPageIsAskedAgainAndAFailedTabShowsNoRowsOfAnother) {
    auto list = push(ProductCommentListView::create("4001"));
    server.setFault("cms.ws", "commentList", {Kind::Http500, 0});
    scrollToEnd(list);
    // The index stays on the last page that arrived. Had it moved to 2 with the failed call, the
    // next scroll would ask for page 3 and twenty comments would be lost.
    EXPECT_EQ(list->index(), 1);
    clearToasts();
    // The fault has to go before the retry, and the old requests with it, so that only the retry's
    // page number is read below.
    server.clearFaults();
    server.clearRequests();
    scrollToEnd(list);
    EXPECT_EQ(sent("commentList", "currPage"), std::vector<std::string>{"\"2\""});
    EXPECT_EQ(list->totalArray().size(), 40u);

    server.setFault("cms.ws", "commentList", {Kind::Http500, 0});
    ui::EventInjector(window).tapView(list->tabs()[3]);
    settle();
    // The 40 rows of the first tab were on screen before the tap; they must go even though nothing
    // arrives to replace them.
    EXPECT_TRUE(list->totalArray().empty());
    EXPECT_TRUE(shows("网络连接失败！"));
}

TEST_F(ProductCommentsTest, RowsShowTheirStarsDateAndTheShopsReply) {
    struct Case {
        int score;
        int stars;
    };
    // Scores run against the stars: 1 is the best and gets 4 - 1 = 3 stars, 3 gets one. Values
    // outside 1 to 3 give none, so 0 does not become four stars and 9 does not go negative.
    for (Case c : {Case{1, 3}, Case{2, 2}, Case{3, 1}, Case{0, 0}, Case{9, 0}})
        EXPECT_EQ(ProductCommentListView::starsFor(c.score), c.stars) << c.score;
    // Both rows have the same content, so the content height measured for one also serves in the
    // sum for the other.
    ns::Value withReply(ns::Dictionary{{"content", "好"}, {"replyContent", "谢谢"}});
    ns::Value without(ns::Dictionary{{"content", "好"}, {"replyContent", ""}});
    ProductCommentListView::measureRow(withReply);
    ProductCommentListView::measureRow(without);
    const double content = without["contentHeight"].doubleValue();
    // measureRow writes its results into the row itself. If the content were 20 high, the row
    // would be 20 + 69 = 89; a reply 16 high would make it 89 + 16 + 31 = 136.
    EXPECT_DOUBLE_EQ(without["rowHeight"].doubleValue(), content + 69);
    // An empty reply counts as no reply: the key is left out, not set to zero.
    EXPECT_FALSE(without.contains("replyHeight"));
    EXPECT_DOUBLE_EQ(withReply["rowHeight"].doubleValue(),
                     content + 69 + withReply["replyHeight"].doubleValue() + 31);

    // The item has no score, a null reply and a date of only seven characters, so the cell has to
    // cope with a missing, a null and a short value at once.
    answerWith(
        "cms.ws", "commentList",
        {{"listCount", 1},
         {"goodNum", 0},
         {"midNum", 0},
         {"badNum", 0},
         {"item",
          {{{"userName", "茶客"}, {"cTime", "2026-12"}, {"content", "无评分"}, {"replyContent", nullptr}}}}},
        Kind::None);
    auto list = push(ProductCommentListView::create("1"));
    auto cell = list->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_TRUE(shows("2026-12"));
    for (int i = 0; i < 3; ++i) {
        // The stars are found by their tags, 10 to 12 from the first to the third.
        auto star = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(10 + i));
        ASSERT_TRUE(star && star->image());
        EXPECT_NE(star->image()->path().find("buy_product_score2"), std::string::npos);  // no rating, no star
    }
}

TEST_F(ProductCommentsTest, TheCentreListsTheMembersProductsAndTheComposePanelChecksTheText) {
    // Has to come before the push, since the centre asks for its rows with the member's id as it
    // opens.
    signIn();
    auto centre = push(std::make_shared<ProductCommentCenterView>());
    ASSERT_EQ(centre->totalArray().size(), 5u);
    EXPECT_EQ(requestsOf("commentByUser").front()["userId"], "31");
    EXPECT_EQ(requestsOf("commentByUser").front()["type"], "0");

    centre->commentOn(centre->totalArray()[0]);  // 4002
    loop().drain();
    // Star 1 then star 3: score 1 with three full stars.
    centre->scoreBtn(1);
    // The score is 4 minus the star's number, the reverse of starsFor: star 1 gives 3, star 2
    // gives 2, star 3 gives 1.
    EXPECT_EQ(centre->score(), 3);
    EXPECT_EQ(centre->scoreLabel()->text(), "差评");
    centre->scoreBtn(3);
    EXPECT_EQ(centre->score(), 1);
    EXPECT_EQ(centre->scoreLabel()->text(), "好评");
    centre->scoreBtn(2);
    EXPECT_EQ(centre->score(), 2);

    struct Case {
        std::string text;
        const char* toast;  // nullptr: sent
    };
    // Empty text has a message of its own; one character is too short and 151 are too long.
    const Case refused[] = {{"", "请输入心得内容"},
                            {"好", "心得内容长度不符合规定"},
                            {std::string(151, 'a'), "心得内容长度不符合规定"}};
    for (const Case& c : refused) {
        centre->msgTextView()->setText(c.text);
        centre->msgSendBtn();
        settle();
        EXPECT_TRUE(shows(c.toast)) << c.text.size();
        clearToasts();
    }
    // All three texts were refused on the screen itself, before any call.
    EXPECT_TRUE(requestsOf("commentProduct").empty());

    // 150 units of UTF-16, one of them a pair: allowed.
    centre->msgTextView()->setText(std::string(148, 'a') + "😀");
    // The text is 148 + 2 = 150 units but 152 bytes in UTF-8, so a check that counted bytes would
    // refuse it.
    centre->msgSendBtn();
    settle();
    EXPECT_TRUE(shows("发表评价成功！"));
    auto request = requestsOf("commentProduct").front();
    // The id sent is that of the entry in the member's list, not the product's 4002.
    EXPECT_EQ(request["id"], "5001");
    // The score picked with star 2 outlives the three refused attempts.
    EXPECT_EQ(request["score"], "2");
    EXPECT_EQ(centre->totalArray().size(), 4u);  // the commented product left "待评价"
    EXPECT_EQ(centre->msgTextView()->text(), "");

    // It is now in the product's list, and in "已评价".
    auto comments = server.database().query(
        "SELECT score, content FROM product_comments WHERE productId = 4002 ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(comments[0]["score"], 2);
    clearToasts();
    ui::EventInjector(window).tapText("已评价");
    settle();
    EXPECT_EQ(centre->totalArray().size(), 4u);
    auto list = push(ProductCommentListView::create("4002"));
    // The newest comment comes first, and the emoji has survived the way to the database and back.
    EXPECT_EQ(list->totalArray()[0]["content"].description(), std::string(148, 'a') + "😀");
}

// The comment screens paint with the app's bar colour as it stands; reading the app's base file
// again would reset it. Without a colour the top bar shows its picture and the screens' own bars
// and underlines the default colour.
TEST_F(ProductCommentsTest, TheCommentScreensKeepTheAppsBarColour) {
    const std::filesystem::path dir = AppState::shared().clientResourcesDir;
    std::filesystem::create_directories(dir);
    // The file names no colour, so a screen that read it again would lose the colour set below,
    // and the check on mcNavBgColor would show it.
    std::ofstream(dir / "clientBase.json") << R"({"clientName":"茶语小铺","nPageId":"1"})";
    struct Case {
        std::string appColour;
        std::string painted;
    };
    for (const Case& c : {Case{"A45A1C", "A45A1C"}, Case{"", "50C6F8"}}) {
        SCOPED_TRACE(c.appColour);
        AppState::shared().mcNavBgColor = c.appColour;
        auto list = push(ProductCommentListView::create("4001"));
        auto centre = push(std::make_shared<ProductCommentCenterView>());
        EXPECT_EQ(AppState::shared().mcNavBgColor, c.appColour);

        for (const auto& screen : {std::static_pointer_cast<IOS7ViewController>(list),
                                   std::static_pointer_cast<IOS7ViewController>(centre)}) {
            std::shared_ptr<BaseTopView> bar;
            // The bar is looked up by its type among the direct subviews; if there were several,
            // the last would be taken.
            for (const auto& view : screen->sView()->subviews())
                if (auto top = std::dynamic_pointer_cast<BaseTopView>(view)) bar = top;
            ASSERT_TRUE(bar);
            if (c.appColour.empty()) {
                ASSERT_TRUE(bar->image());
                EXPECT_NE(bar->image()->path().find("buy_topmenubg"), std::string::npos);
            } else {
                EXPECT_EQ(bar->backgroundColor(), color(c.appColour));
            }
        }
        // any_cast needs the exact stored type and throws on any other, so the underline must be
        // stored as a shared_ptr to ui::View.
        auto underline = std::any_cast<std::shared_ptr<ui::View>>(list->tabs()[0]->object());
        EXPECT_EQ(underline->backgroundColor(), color(c.painted));
        EXPECT_EQ(centre->messageView()->subviews().front()->backgroundColor(), color(c.painted));
        // Both screens leave the stack, so the next colour is checked on newly built ones.
        nav->popToViewController(page, false);
        loop().drain();
    }
}

TEST_F(ProductCommentsTest, ASecondTapOnSendWhileTheCommentIsOnItsWaySendsNothing) {
    signIn();
    auto centre = push(std::make_shared<ProductCommentCenterView>());
    ASSERT_FALSE(centre->totalArray().empty());
    centre->commentOn(centre->totalArray()[0]);
    loop().drain();
    centre->msgTextView()->setText("茶香浓郁，回甘明显");
    // Holding the reply makes sure that the second tap falls while the first call is still open.
    server.setFault("cms.ws", "commentProduct", {platform_server::Fault::Kind::Hold});
    centre->msgSendBtn();
    centre->msgSendBtn();
    server.releaseHeld();
    settle();
    EXPECT_EQ(requestsOf("commentProduct").size(), 1u);
    EXPECT_TRUE(shows("发表评价成功！"));
}

TEST_F(ProductCommentsTest, AnEmptyTabSaysSoAndAFailedTabLeavesNoRowsOfTheOther) {
    auto centre = push(std::make_shared<ProductCommentCenterView>());  // nobody signed in: no rows
    EXPECT_FALSE(centre->nonLabel()->isHidden());
    EXPECT_EQ(centre->nonLabel()->text(), "暂无可评价的商品");
    signIn();
    // The screen was loaded with nobody signed in, so it has to ask again to get the member's
    // rows.
    centre->refreshData();
    settle();
    ASSERT_EQ(centre->totalArray().size(), 5u);
    server.setFault("cms.ws", "commentByUser", {Kind::Http500, 0});
    centre->tabBtn2();
    settle();
    // The five rows of the first tab are gone, and the label already speaks for the second tab
    // although its call failed.
    EXPECT_TRUE(centre->totalArray().empty());
    EXPECT_EQ(centre->nonLabel()->text(), "暂无已评价的商品");
}

TEST_F(ProductCommentsTest, TheDetailShowsTheScoreTheTextAndTheReply) {
    auto detail = push(ProductCommentDetailView::create("9002"));
    EXPECT_TRUE(shows("中评"));
    EXPECT_TRUE(shows("茶不错，但包装有破损。"));
    EXPECT_TRUE(shows("商家回复：非常抱歉，已为您补寄一份。"));
    EXPECT_EQ(requestsOf("commentDetail").front()["interfaces"], "9002");
    // A score of 0 is no rating and must not be shown as one.
    answerWith("cms.ws", "commentDetail", {{"score", 0}, {"content", "无评分"}}, Kind::None);
    auto none = push(ProductCommentDetailView::create("1"));
    EXPECT_FALSE(shows("好评"));
}

}  // namespace
