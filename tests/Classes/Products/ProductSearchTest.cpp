// The product search results and the page's search bar: requests, paging, late answers and the
// result sections.
#include <gtest/gtest.h>

#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/SearchMoreProductView.h"
#include "Classes/StaticItemView/SearchBarView.h"
#include "tests/Classes/Products/ProductsTestBase.h"

namespace {

using Kind = platform_server::Fault::Kind;

// Answers cms.ws search from a table of products: a page of the products whose title holds the
// keyword, with the counts given.
nlohmann::json products(int count, int sent, long long offset = 0) {
    // Ids run from 5000 + offset, so products(1, 1, 200) holds the single product 5200 and a test
    // can tell by id which reply filled a list. The count is reported as given and need not match
    // what is sent: products(12, 5) claims twelve products and carries five.
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < sent; ++i)
        items.push_back({{"id", 5000 + offset + i},
                         {"title", "茶 " + std::to_string(offset + i)},
                         {"price", "10.00"},
                         {"oriPrice", "12.00"},
                         {"picPath", ""},
                         {"isRebate", i % 2},
                         {"soldCount", i},
                         {"type", 0}});
    return {{"retFlag", true}, {"productCount", count}, {"productItems", items}};
}

class ProductSearchTest : public ProductsTestBase {
protected:
    // The module's description as the configuration gives it. parserJson turns it into the info
    // that the views take, and makeBar hands it on unparsed as well. The array under source comes
    // back as the item member of the results screen's request.
    ns::Value item = ns::Value(ns::Dictionary{{"sys_x", "0"},
                                              {"sys_y", "0"},
                                              {"sys_w", "320"},
                                              {"sys_h", "44"},
                                              {"sys_moduleType", "5007"},
                                              {"style_bgType", "1"},
                                              {"style_bgColor", "2E5E3E"},
                                              {"style_bgAlpha", "100"},
                                              {"source", ns::Array{ns::Dictionary{{"type", "2"}}}}});

    // Every request answered by a page of 20 of `total` products.
    void answerPages(int total) {
        // The page number arrives as a string and counts from 1. With a total of 45, page 3 starts
        // at offset 40 and carries 5 products. Page 4 would start at 60, where 45 - 60 is
        // negative, so the outer max turns it into an empty page.
        server.registerMethod("cms.ws", "search", [total](const nlohmann::json& request, auto&) {
            const long long page = std::stoll(request["currPage"].get<std::string>());
            const long long offset = (page - 1) * 20;
            return products(total,
                            static_cast<int>(std::max<long long>(0, std::min<long long>(20, total - offset))),
                            offset);
        });
    }
};

// The totals sit at the edges of a page: 20 fills one exactly, 21 puts a single product on a
// second, and 45 ends with a third page of 5.
TEST_F(ProductSearchTest, TheResultsScreenSearchesPagesOfTwentyAndStopsAtTheLastPage) {
    struct Case {
        int total;
        size_t pages;
    };
    for (Case c : {Case{20, 1}, Case{21, 2}, Case{45, 3}}) {
        // Requests add up on the server, so they are cleared for the checks on requests[0] and on
        // the number of pages to concern this case alone.
        server.clearRequests();
        answerPages(c.total);
        auto screen = push(SearchMoreProductView::create("  茶  ", SearchBarInfoJson().parserJson(item)));
        // The longest case needs two more pages after the one loaded by the push. Four scrolls to
        // the end go beyond that, so a request past the last page would show in the count below.
        for (int i = 0; i < 4; ++i) {
            auto table = screen->resultTableView();
            // Content shorter than the table would give a negative offset, so the offset is held
            // at 0 or more.
            table->setContentOffset(
                {0, std::max(0.0, table->contentSize().height - table->bounds().height())});
            loop().drain();
            settle();
        }
        EXPECT_EQ(screen->resultArray().size(), static_cast<size_t>(c.total));
        auto requests = requestsOf("search");
        ASSERT_EQ(requests.size(), c.pages) << c.total;
        // The screen was created with spaces around the word, and they must be gone from the
        // keyword sent.
        EXPECT_EQ(requests[0]["keyWord"], "茶");
        EXPECT_EQ(requests[0]["searchType"], "1");
        EXPECT_EQ(requests[0]["pageSize"], "20");
        EXPECT_EQ(requests[0]["item"], nlohmann::json::parse(R"([{"type":"2"}])"));
        EXPECT_EQ(requests.back()["currPage"], std::to_string(c.pages));
        nav->popToRootViewController(false);
        loop().drain();
    }
}

TEST_F(ProductSearchTest, ALateAnswerOfAnEarlierSearchIsDropped) {
    // Held replies keep both searches open at the same time until releaseHeld lets the answers go.
    server.setFault("cms.ws", "search", {Kind::Hold, 0});
    server.registerMethod("cms.ws", "search", [](const nlohmann::json& request, auto&) {
        // The two answers differ in number and ids: "old" brings 5100 to 5102, the other search
        // 5200. Had the old answer replaced the new one there would be 3 rows, and had it been
        // added, 4.
        return request["keyWord"] == "old" ? products(3, 3, 100) : products(1, 1, 200);
    });
    auto screen = SearchMoreProductView::create("old", nullptr);
    // The fixture's push would also settle, but here the first answer has to stay outstanding
    // while the second search is made.
    nav->pushViewController(screen, false);
    loop().drain();
    screen->searchBar()->setText("new");
    screen->searchBarSearchButtonClicked(*screen->searchBar());
    server.releaseHeld();
    settle();
    ASSERT_EQ(screen->resultArray().size(), 1u);
    EXPECT_EQ(screen->resultArray()[0]->cellId, "5200");
    EXPECT_EQ(screen->searchText(), "new");
}

TEST_F(ProductSearchTest, AFailedSearchSaysSoAndAnEmptyOneSaysNothingWasFound) {
    server.setFault("cms.ws", "search", {Kind::Http500, 0});
    auto screen = push(SearchMoreProductView::create("龙井", nullptr));
    EXPECT_TRUE(shows("网络连接失败！"));
    // A failure and an empty result are kept apart: the failure gives a toast and leaves the label
    // hidden, while the empty result below shows the label and hides the table.
    EXPECT_TRUE(screen->noResultLabel()->isHidden());
    clearToasts();
    server.clearFaults();
    answerWith("cms.ws", "search", products(0, 0), Kind::None);
    // No text is typed before this second search, so it repeats the word the screen was created
    // with, and the label must quote that word.
    screen->searchBarSearchButtonClicked(*screen->searchBar());
    settle();
    EXPECT_FALSE(screen->noResultLabel()->isHidden());
    EXPECT_EQ(screen->noResultLabel()->text(), "没有找到\"龙井\"相关产品");
    EXPECT_TRUE(screen->resultTableView()->isHidden());
}

// The screen disappears within the pop that its cancel button makes, and says so then.
TEST_F(ProductSearchTest, LeavingByTheCancelButtonPostsSearchCancel) {
    answerWith("cms.ws", "search", products(1, 1), Kind::None);
    int cancels = 0;
    // The observer is registered under this fixture and holds a reference to the local counter, so
    // it has to be removed before the test returns.
    ns::NotificationCenter::defaultCenter().addObserver(this, "SearchCancel", nullptr,
                                                        [&](const ns::Notification&) { ++cancels; });
    auto screen = push(SearchMoreProductView::create("茶", nullptr));
    // The back button leaves the screen too, but must not post the notification, so the count is
    // still 0 afterwards.
    screen->backBtn();
    settle();
    EXPECT_EQ(cancels, 0);
    screen = push(SearchMoreProductView::create("茶", nullptr));
    screen->searchBarCancelButtonClicked(*screen->searchBar());
    settle();
    EXPECT_EQ(cancels, 1);
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

class SearchBarViewTest : public ProductSearchTest {
protected:
    // Set by makeBar and null before it. It is kept so that tests can check where search mode puts
    // the page's top bar.
    std::shared_ptr<ui::View> top;
    std::shared_ptr<SearchBarView> makeBar() {
        auto root = page->view();
        top = ui::View::create({0, 0, 320, 44});
        auto body = ui::View::create({0, 44, 320, 504});
        root->addSubview(body);
        root->addSubview(top);
        // The bar is given the page, the top bar, the body and the root because search mode
        // changes views outside its own frame. It sits in the body, directly below the top bar.
        auto bar = SearchBarView::create({0, 0, 320, 44}, SearchBarInfoJson().parserJson(item), item,
                                         SearchBarPage{page, top, body, root, {}});
        body->addSubview(bar);
        loop().drain();
        return bar;
    }
    // Editing begins first because that is what enters search mode. The text must be set before
    // the button is pressed, since the search reads it then.
    void search(const std::shared_ptr<SearchBarView>& bar, const std::string& text) {
        bar->searchBarTextDidBeginEditing(*bar->searchBar());
        bar->searchBar()->setText(text);
        bar->searchBarSearchButtonClicked(*bar->searchBar());
        settle();
    }
};

TEST_F(SearchBarViewTest, AsksForBothKindsAndListsTheReceivedRowsWithARowForMore) {
    struct Case {
        int productCount, productsSent, infoCount, infosSent;
        std::vector<int> rows;  // per section
    };
    // A section gets one row more than it received when its count is larger: 12 counted and 5 sent
    // make 6 rows, 8 and 2 make 3, but 3 and 3 stay 3. A kind without results has no section, so
    // {0, 0, 7, 5} gives a single section of 6.
    const Case cases[] = {
        {3, 3, 0, 0, {3}}, {12, 5, 0, 0, {6}}, {8, 2, 0, 0, {3}}, {0, 0, 7, 5, {6}}, {3, 3, 2, 2, {3, 2}}};
    // One bar serves the whole table of cases, so each answer also has to replace the sections
    // left by the one before.
    auto bar = makeBar();
    for (const Case& c : cases) {
        nlohmann::json reply = products(c.productCount, c.productsSent);
        reply["infoCount"] = c.infoCount;
        reply["infoItems"] = nlohmann::json::array();
        for (int i = 0; i < c.infosSent; ++i)
            reply["infoItems"].push_back(
                {{"id", i}, {"title", "文章"}, {"note", "n"}, {"createTime", "2026-12-01 10:00"}});
        answerWith("cms.ws", "search", reply, Kind::None);
        server.clearRequests();
        search(bar, " 茶 ");
        auto table = bar->resultTableView();
        ASSERT_EQ(table->numberOfSections(), static_cast<int>(c.rows.size()));
        for (size_t s = 0; s < c.rows.size(); ++s)
            EXPECT_EQ(table->numberOfRowsInSection(static_cast<int>(s)), c.rows[s]) << c.productCount;
        EXPECT_FALSE(table->isHidden());
        auto request = requestsOf("search").front();
        // The bar's request differs from that of the results screen: five rows instead of twenty,
        // and search type 0 instead of 1.
        EXPECT_EQ(request["pageSize"], "5");
        EXPECT_EQ(request["currPage"], "1");
        EXPECT_EQ(request["searchType"], "0");
        EXPECT_EQ(request["keyWord"], "茶");
        // The spaces are cut from the keyword sent, while searchText keeps what was typed.
        EXPECT_EQ(bar->searchText(), " 茶 ");
    }
    // The last case returned both kinds, so both headers exist here, with products before
    // articles.
    EXPECT_EQ(bar->headerArray()[0].title, "产品");
    EXPECT_EQ(bar->headerArray()[1].title, "文章");
}

TEST_F(SearchBarViewTest, SearchModeMovesTheTopBarAwayAndEndingItBringsItBack) {
    auto bar = makeBar();
    bar->searchBarTextDidBeginEditing(*bar->searchBar());
    // The clock is moved on past the change into search mode, so the checks see its end state.
    advance(0.3);
    loop().drain();
    EXPECT_TRUE(bar->isInSearchResultView());
    EXPECT_FALSE(bar->shadowView()->isHidden());
    EXPECT_TRUE(top->isHidden());
    answerWith("cms.ws", "search", products(0, 0), Kind::None);
    bar->searchBar()->setText("普洱");
    bar->searchBarSearchButtonClicked(*bar->searchBar());
    settle();
    EXPECT_EQ(bar->noResultLabel()->text(), "没有找到\"普洱\"相关结果");
    EXPECT_FALSE(bar->noResultView()->isHidden());
    // This is the notification that the results screen posts from its cancel button, so cancelling
    // there also ends search mode here.
    ns::NotificationCenter::defaultCenter().post("SearchCancel", nullptr);
    advance(0.3);
    loop().drain();
    EXPECT_FALSE(bar->isInSearchResultView());
    EXPECT_FALSE(top->isHidden());
    // The top bar must return to the exact frame makeBar gave it, not merely be visible again.
    EXPECT_EQ(top->frame(), ui::Rect(0, 0, 320, 44));
    EXPECT_TRUE(bar->noResultView()->isHidden());
    EXPECT_EQ(bar->searchBar()->text(), "");
}

TEST_F(SearchBarViewTest, AFailedSearchSaysSoAndOnlyTheLastSearchIsShown) {
    auto bar = makeBar();
    server.setFault("cms.ws", "search", {Kind::Http500, 0});
    search(bar, "茶");
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_TRUE(bar->noResultLabel()->isHidden());
    clearToasts();
    server.clearFaults();
    server.setFault("cms.ws", "search", {Kind::Hold, 0});
    server.registerMethod("cms.ws", "search", [](const nlohmann::json& request, auto&) {
        // The first search would list 5000 to 5002 and the second 5050, so one row with id 5050
        // proves that the late answer was neither shown nor added.
        return request["keyWord"] == "first" ? products(3, 3) : products(1, 1, 50);
    });
    bar->searchBar()->setText("first");
    bar->searchBarSearchButtonClicked(*bar->searchBar());
    bar->searchBar()->setText("second");
    bar->searchBarSearchButtonClicked(*bar->searchBar());
    server.releaseHeld();
    settle();
    ASSERT_EQ(bar->productArray().size(), 1u);
    EXPECT_EQ(bar->productArray()[0]->cellId, "5050");
}

TEST_F(SearchBarViewTest, ARowOpensItsProductAndTheMoreRowTheResultsScreen) {
    auto bar = makeBar();
    answerWith("cms.ws", "search", products(12, 5), Kind::None);
    search(bar, "茶");
    // Row 1 is the second product, and ids start at 5000, hence 5001 below.
    bar->didSelectRowAtIndexPath(*bar->resultTableView(), {0, 1});
    loop().drain();
    auto detail = std::dynamic_pointer_cast<DynamicProductDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->productId(), "5001");
    // Back to the root, so that the top controller checked next is the one opened by the second
    // tap.
    nav->popToRootViewController(false);
    loop().drain();
    // Five products fill rows 0 to 4. As 12 were counted, row 5 is the one for more.
    bar->didSelectRowAtIndexPath(*bar->resultTableView(), {0, 5});
    loop().drain();
    auto more = std::dynamic_pointer_cast<SearchMoreProductView>(nav->topViewController());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->searchText(), "茶");
    settle();
}

}  // namespace
