// The member's news favourites and the news search results.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Classes/Config/SearchBarInfo.h"
#include "Classes/News/DynamicInfoCell.h"
#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/InfoFavorListView.h"
#include "Classes/News/SearchMoreInfoView.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/News/NewsTestBase.h"

namespace {

// Runs the favourites list and the search results against the test server and checks rows,
// messages and requests. A search screen gets its text before it is pushed, and opening it sends
// the first request. Further pages are asked for when the table reports its last row as displayed,
// which showLastRow() does in the table's place. Server faults make a load fail or hold its reply
// back, and they are cleared before the step that has to succeed.
class NewsFavouritesSearchTest : public NewsTestBase {
protected:
    std::shared_ptr<SearchMoreInfoView> search(const std::string& text) {
        auto view = std::make_shared<SearchMoreInfoView>();
        view->setSearchText(text);
        view->setItemInfo(std::make_shared<SearchBarInfo>());
        return view;
    }
    // Needs at least one loaded row, since an empty result would give row -1. With 20 results it
    // reports row 19. No cell is at hand, so null is passed.
    void showLastRow(const std::shared_ptr<SearchMoreInfoView>& view) {
        const int last = static_cast<int>(view->resultArray().size()) - 1;
        view->willDisplayCell(*view->resultTableView(), nullptr, {0, last});
    }
};

TEST_F(NewsFavouritesSearchTest, FavouritesListOpenAndSwipeDelete) {
    signIn();
    auto list = push(std::make_shared<InfoFavorListView>());
    // The favourites are asked for as one page of 1000, with the numbers sent as strings.
    EXPECT_EQ(
        requestsOf("newsFavorites").back(),
        (nlohmann::json{{"appId", "100001"}, {"memberId", "31"}, {"pageSize", "1000"}, {"currPage", "1"}}));
    ASSERT_EQ(list->totalArray().size(), 2u);
    EXPECT_TRUE(list->emptyPicture()->isHidden());
    list->tableView()->delegate()->didSelectRowAtIndexPath(*list->tableView(), {0, 0});
    settle();
    auto detail = std::dynamic_pointer_cast<DynamicInfoDetailView>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cellId(), list->totalArray()[0].cellId);
    // Returns to the list, so that the swipes below act on the top screen.
    nav->popViewController(false);
    settle();

    list->tableView()->deleteRowBySwipe({0, 0});
    settle();
    EXPECT_TRUE(shows("取消收藏成功"));
    EXPECT_EQ(requestsOf("deleteNewsFavorites").back()["memberId"], "31");
    ASSERT_EQ(list->totalArray().size(), 1u);
    // Row 0 again: after the first deletion the remaining item has moved up into it.
    list->tableView()->deleteRowBySwipe({0, 0});
    settle();
    EXPECT_TRUE(list->totalArray().empty());
    EXPECT_FALSE(list->emptyPicture()->isHidden());
}

// The member's collections show a favourite news item as the news module's row and open its detail
// with the row's record: the detail has its title and its share names the item.
TEST_F(NewsFavouritesSearchTest, ACollectedItemIsANewsRowAndOpensWithItsRecord) {
    // The id and the counts are numbers here, while the labels and cellId() are text, so both the
    // row and the detail have to convert them: 1004 becomes "1004".
    const ns::Value favourite(ns::Dictionary{{"newsId", 1004},
                                             {"name", "茶事新闻第4期"},
                                             {"note", "明前龙井上市"},
                                             {"picPath", ""},
                                             {"type", 2},
                                             {"commentCount", 5},
                                             {"browseCount", 12},
                                             {"createTime", "2026-12-01"}});
    // The directory hands the row back under a more general type; the cast proves that it is the
    // news module's own cell.
    auto cell = std::dynamic_pointer_cast<DynamicInfoCell>(
        ScreenDirectory::open(screens::news::favouriteRow, favourite, 320.0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().width(), 320);
    std::vector<std::string> texts;
    // A std::function, because the lambda has to call itself by name. It walks the view tree depth
    // first and gathers the text of each label, so the check does not depend on where a label
    // sits.
    std::function<void(const ui::View&)> collect = [&](const ui::View& view) {
        if (auto label = dynamic_cast<const ui::Label*>(&view)) texts.push_back(label->text());
        for (const auto& sub : view.subviews()) collect(*sub);
    };
    collect(*cell->contentView());
    for (const char* text : {"茶事新闻第4期", "明前龙井上市", "5", "12", "2026-12-01"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;

    ns::Value shared;
    // Has to be in place before shareBtn() below, so that the content is caught instead of a sheet
    // being shown.
    ScreenDirectory::Replacement<void(const std::shared_ptr<ui::View>&, const ns::Value&)> show{
        screens::share::show,
        [&](const std::shared_ptr<ui::View>&, const ns::Value& content) { shared = content; }};
    auto detail = std::dynamic_pointer_cast<DynamicInfoDetailView>(
        ScreenDirectory::open(screens::news::favouriteDetail, favourite));
    ASSERT_TRUE(detail);
    push(detail);
    EXPECT_EQ(detail->cellId(), "1004");
    EXPECT_EQ(detail->titleLabel()->text(), "茶事新闻第4期");
    detail->shareBtn();
    // The record's name becomes the share's title, its note the description and its newsId the
    // msgId.
    EXPECT_EQ(shared["title"].description(), "茶事新闻第4期");
    EXPECT_EQ(shared["description"].description(), "明前龙井上市");
    EXPECT_EQ(shared["msgId"].description(), "1004");
}

TEST_F(NewsFavouritesSearchTest, AFailedLoadIsNotShownAsNoFavourites) {
    signIn();
    // Set before the push, because opening the screen already sends the request.
    server.setFault("member.ws", "newsFavorites", {platform_server::Fault::Kind::Http500});
    auto list = push(std::make_shared<InfoFavorListView>());
    // A failed load leaves no rows either, but the empty picture would claim that the member has
    // no favourites, which nobody knows yet.
    EXPECT_TRUE(list->emptyPicture()->isHidden());
    EXPECT_TRUE(shows("网络连接失败！"));
}

TEST_F(NewsFavouritesSearchTest, SearchPagesAsTheLastRowShows) {
    auto view = push(search("  龙井 "));
    // The spaces around the keyword are trimmed before it is sent.
    EXPECT_EQ(
        requestsOf("search").back(),
        (nlohmann::json{{"pageSize", "20"}, {"currPage", "1"}, {"searchType", "2"}, {"keyWord", "龙井"}}));
    EXPECT_EQ(view->resultArray().size(), 11u);
    EXPECT_FALSE(view->resultTableView()->isHidden());
    // 11 hits are fewer than the page size of 20, so nothing is left to fetch and showing the last
    // row sends no request.
    showLastRow(view);
    settle();
    EXPECT_EQ(requestsOf("search").size(), 1u);

    // An empty keyword finds all 66 items, which come as pages of 20, 20, 20 and 6.
    auto all = push(search(""));
    EXPECT_EQ(all->infoCount(), 66);
    showLastRow(all);
    showLastRow(all);  // one page at a time
    settle();
    // Two reports came before the first reply, yet just one page was added: 20 + 20 = 40, not 60.
    EXPECT_EQ(all->resultArray().size(), 40u);
    showLastRow(all);
    settle();
    showLastRow(all);
    settle();
    EXPECT_EQ(all->resultArray().size(), 66u);
    EXPECT_EQ(requestsOf("search").back()["currPage"], "4");
    // All 66 rows are loaded, so this must not ask for a page 5.
    showLastRow(all);
    settle();
    EXPECT_EQ(requestsOf("search").back()["currPage"], "4");
}

TEST_F(NewsFavouritesSearchTest, AFailedFurtherPageIsAskedAgain) {
    auto all = push(search(""));
    server.setFault("cms.ws", "search", {platform_server::Fault::Kind::Http500});
    showLastRow(all);
    settle();
    EXPECT_EQ(all->resultArray().size(), 20u);
    // The page number moves on only when a page has arrived. Had it moved on here, the retry would
    // ask for page 3 and rows 21 to 40 would be lost.
    EXPECT_EQ(all->currPage(), 1);
    server.clearFaults();
    showLastRow(all);
    settle();
    EXPECT_EQ(all->resultArray().size(), 40u);
    const auto asked = requestsOf("search");
    // The first page, the failed second page and its retry.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1]["currPage"], "2");
    EXPECT_EQ(asked[2]["currPage"], "2");
}

TEST_F(NewsFavouritesSearchTest, NoHitsShowTheKeywordAndALateReplyOfAnEarlierSearchIsDropped) {
    auto none = push(search("咖啡"));
    EXPECT_TRUE(none->resultTableView()->isHidden());
    EXPECT_FALSE(none->noResultLabel()->isHidden());
    EXPECT_EQ(none->noResultLabel()->text(), "没有找到\"咖啡\"相关文章");
    nav->popViewController(false);
    loop().drain();

    server.setFault("cms.ws", "search", {platform_server::Fault::Kind::Hold});
    auto view = std::make_shared<SearchMoreInfoView>();
    view->setSearchText("龙井");
    nav->pushViewController(view, false);
    loop().drain();
    // Two, because the search above sent the first. The request must have reached the server
    // before the fault is cleared, or it would be answered at once instead of being held.
    ASSERT_TRUE(runUntil([&] { return requestsOf("search").size() == 2; }));
    server.clearFaults();
    view->searchBar()->setText("乌龙");
    view->searchBarSearchButtonClicked(*view->searchBar());
    ASSERT_TRUE(runUntil([&] { return !view->resultArray().empty(); }));
    const size_t oolong = view->resultArray().size();
    // The reply to the first search now arrives after the reply to the second, and must neither
    // replace its results nor add to them.
    server.releaseHeld();
    settle();
    EXPECT_EQ(view->resultArray().size(), oolong);
    // Equal sizes could be chance, so each title is checked for the newer keyword as well.
    for (const auto& hit : view->resultArray())
        EXPECT_NE(hit.title.find("乌龙"), std::string::npos) << hit.title;
}

TEST_F(NewsFavouritesSearchTest, LeavingByTheCancelButtonPostsSearchCancel) {
    int cancels = 0;
    // The handler refers to a local variable, so it is removed at the end of the test. Left
    // registered, a later post would write to a variable that is gone.
    ns::NotificationCenter::defaultCenter().addObserver(this, "SearchCancel", nullptr,
                                                        [&](const ns::Notification&) { ++cancels; });
    auto view = push(search("茶"));
    view->backBtn();
    settle();
    // Leaving by the back button posts nothing; the notification belongs to the cancel button.
    EXPECT_EQ(cancels, 0);
    view = push(search("茶"));
    view->searchBarCancelButtonClicked(*view->searchBar());
    settle();
    EXPECT_EQ(cancels, 1);
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

}  // namespace
