// The product list (5004, 5013, 5014) and grid (5005) components against the seeded shop: their
// requests, sort tabs, paging and the products they open.
#include <gtest/gtest.h>

#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/DynamicProductListView.h"
#include "Classes/Products/DynamicProductNineView.h"
#include "tests/Classes/Products/ProductsTestBase.h"

namespace {

// Places the product list and grid components on a page and checks their requests, rows and the
// products they open. A component loads its first page once it is created and settled; taps on the
// sort tabs start again at page 1, while scrolling past the end asks for the next page. Tests
// clear the recorded requests before a step so that only that step's calls are counted. Faults
// that fail or hold a reply show how the rows and the page index behave when calls go wrong or
// arrive late.
class ProductListTest : public ProductsTestBase {
protected:
    // Creates the component, adds it to the page's view so that injected taps can reach it, and
    // waits for its first page. The type number chooses the layout, and the height how much of the
    // table is in view.
    std::shared_ptr<DynamicProductListView> openList(int type, const std::string& sortId, bool sortBar,
                                                     double height = 400) {
        auto view =
            DynamicProductListView::create({0, 0, 320, height}, listInfo(sortId, sortBar), page, type);
        page->view()->addSubview(view);
        settle();
        return view;
    }
};

TEST_F(ProductListTest, EachLayoutAsksForItsSortWithItsOwnKeys) {
    struct Case {
        int type;
        const char* expectedType;
    };
    for (Case c : {Case{5004, "\"0\""}, Case{5014, "\"0\""}, Case{5013, "\"1\""}}) {
        server.clearRequests();
        openList(c.type, "12", true);
        auto requests = requestsOf("products");
        ASSERT_EQ(requests.size(), 1u) << c.type;
        const auto& r = requests[0];
        EXPECT_EQ(r["sortId"], "12");
        EXPECT_EQ(r["pageSize"], "20");
        EXPECT_EQ(r["currPage"], "1");
        EXPECT_EQ(r["orderBy"], "0");
        EXPECT_EQ(r["keyword"], "");
        // dump() keeps the JSON quotes, so this fails if the type is sent as a number instead of a
        // string.
        EXPECT_EQ(r["type"].dump(), c.expectedType) << c.type;
        EXPECT_FALSE(r.contains("appId"));
        EXPECT_FALSE(r.contains("memberId"));
    }
    server.clearRequests();
    auto grid = DynamicProductNineView::create({0, 0, 320, 400}, listInfo("14", true), page);
    page->view()->addSubview(grid);
    settle();
    auto requests = requestsOf("products");
    ASSERT_EQ(requests.size(), 1u);
    // The grid's request has no type at all, unlike those of the three list layouts.
    EXPECT_FALSE(requests[0].contains("type"));
    EXPECT_EQ(requests[0]["pageSize"], "20");
    EXPECT_EQ(grid->totalNum(), 29);                             // 4130 is off sale
    // The total counts all 29 products of the sort, but only the first page of 20 is loaded, which
    // makes 20 / 2 = 10 rows.
    EXPECT_EQ(grid->tableView()->numberOfRowsInSection(0), 10);  // 20 products, two a row
}

TEST_F(ProductListTest, SortTabsSendTheirCodesAndThePriceTabTurnsItsDirection) {
    auto list = openList(5004, "12", true);
    auto bar = list->sortBar();
    ASSERT_TRUE(bar);
    struct Step {
        int tab;
        const char* orderBy;
        const char* priceLabel;
    };
    // The price tab sorts in the last direction on its first tap and turns over on each further one.
    const Step steps[] = {{1, "3", "价格↑"}, {3, "1", "价格↑"}, {3, "2", "价格↓"}, {0, "0", "价格↓"},
                          {3, "2", "价格↓"}, {2, "4", "价格↓"}, {3, "2", "价格↓"}, {3, "1", "价格↑"}};
    // The price tab sends "1" for rising and "2" for falling. Its first tap sends "1", the second
    // "2"; after a visit to tab 0 it sends "2" again, since the direction is kept while another
    // tab is selected, and so it does after tab 2. Only the last tap, made with the price tab
    // already selected, turns it back to "1".
    for (const Step& step : steps) {
        server.clearRequests();
        ASSERT_TRUE(ui::EventInjector(window).tapView(bar->tabs()[static_cast<size_t>(step.tab)]));
        settle();
        auto requests = requestsOf("products");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["orderBy"], step.orderBy) << step.tab;
        EXPECT_EQ(requests[0]["currPage"], "1");
        EXPECT_EQ(bar->tabLabel(3)->text(), step.priceLabel);
        // Compares all four tabs, so a tab that kept the selected colour after losing the
        // selection is caught too.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bar->tabLabel(i)->textColor() == PublicMethod::getColor("373737", 1), i == step.tab);
    }
    // Price up: the first row is the cheapest of the sort.
    auto first = list->totalArray().front(), second = list->totalArray()[1];
    // Prices are text and have to be compared as numbers: as text "100" would come before "20".
    EXPECT_LE(std::stod(first->price), std::stod(second->price));
}

TEST_F(ProductListTest, NextPagesComeFivePointsPastTheEndUntilEveryProductIsShown) {
    auto list = openList(5004, "12", false);  // 60 products: three pages
    ASSERT_EQ(list->totalArray().size(), 20u);
    EXPECT_EQ(list->totalNum(), 60);
    // Stops just short of the distance that asks for a page, so a small bounce at the end loads
    // nothing.
    scrollPastEnd(list->tableView(), 4);
    settle();
    EXPECT_EQ(list->totalArray().size(), 20u) << "4 points are not enough";
    for (size_t expected : {40u, 60u}) {
        scrollPastEnd(list->tableView());
        settle();
        EXPECT_EQ(list->totalArray().size(), expected);
    }
    // The flag stays set once all 60 products are in, and the scroll that follows sends no
    // request.
    EXPECT_TRUE(list->isLoading());
    server.clearRequests();
    scrollPastEnd(list->tableView());
    settle();
    EXPECT_TRUE(requestsOf("products").empty());
    EXPECT_EQ(sent("products", "currPage"), std::vector<std::string>{});
    // The products have rising ids, so the first row of page 2 and the last of page 3 show that
    // the pages joined in order, with none missing or doubled.
    EXPECT_EQ(list->totalArray()[20]->cellId, "4021");
    EXPECT_EQ(list->totalArray()[59]->cellId, "4060");
}

TEST_F(ProductListTest, AFailedPageIsAskedAgainAndNoneIsSkipped) {
    auto list = openList(5004, "12", false);
    server.setFault("cms.ws", "products", {platform_server::Fault::Kind::Http500, 0});
    scrollPastEnd(list->tableView());
    settle();
    EXPECT_EQ(list->totalArray().size(), 20u);
    // The index counts pages that have arrived, so after the failure it still stands at 1 and the
    // next scroll asks for page 2 again.
    EXPECT_EQ(list->index(), 1);
    EXPECT_TRUE(shows("网络连接失败！"));
    clearToasts();
    server.clearFaults();
    server.clearRequests();
    // Six points are just over the limit, enough to ask for the page.
    scrollPastEnd(list->tableView(), 6);
    settle();
    EXPECT_EQ(sent("products", "currPage"), std::vector<std::string>{"\"2\""});
    ASSERT_EQ(list->totalArray().size(), 40u);
    EXPECT_EQ(list->totalArray()[20]->cellId, "4021");
}

TEST_F(ProductListTest, APullDownDropsALatePageOfTheEarlierList) {
    auto list = openList(5004, "12", false);
    server.setFault("cms.ws", "products", {platform_server::Fault::Kind::Hold, 0});
    scrollPastEnd(list->tableView());  // page 2 is held
    list->refreshData();               // page 1 again, also held
    // Both replies arrive only now, when the refresh has already been asked for. If the old page 2
    // were still accepted, the list could end with 40 rows or with its index at 2.
    server.releaseHeld();
    settle();
    server.clearFaults();
    // Only the new page 1 counts: the late page 2 joined nothing.
    EXPECT_EQ(list->totalArray().size(), 20u);
    EXPECT_EQ(list->totalArray().front()->cellId, "4001");
    EXPECT_EQ(list->index(), 1);
}

TEST_F(ProductListTest, TheGalleryLayoutShowsItsGalleryRowAndTabRowAndKeepsTheSortOnNextPages) {
    auto list = openList(5013, "12", true, 500);
    ASSERT_EQ(list->galleryDataArray().size(), 4u);
    EXPECT_FALSE(list->galleryDataArray()[0]->galleryPic.empty());
    auto table = list->tableView();
    // The gallery and the tabs are rows of the table here: 1 + 1 + 20 products = 22. Product n,
    // counted from 0, is therefore in row n + 2.
    EXPECT_EQ(table->numberOfRowsInSection(0), 22);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 160);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 49);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 2}).height(), 121);
    ASSERT_TRUE(list->sortBar());
    // The tabs sit inside a table row in this layout, so the choice has to survive the reload that
    // the tap itself starts.
    ui::EventInjector(window).tapView(list->sortBar()->tabs()[2]);
    settle();
    EXPECT_EQ(list->sortBar()->tabLabel(2)->textColor(), PublicMethod::getColor("373737", 1));
    server.clearRequests();
    scrollPastEnd(table);
    settle();
    // The second page must carry the chosen sort; with the default order its rows would not follow
    // on from the first page.
    EXPECT_EQ(sent("products", "orderBy"), std::vector<std::string>{"\"4\""});
    EXPECT_EQ(sent("products", "currPage"), std::vector<std::string>{"\"2\""});
}

TEST_F(ProductListTest, ARowACardAndAGalleryPictureOpenTheirProduct) {
    auto list = openList(5004, "12", false);
    ui::EventInjector(window).tap({160, 60});
    settle();
    auto detail = std::dynamic_pointer_cast<DynamicProductDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->productId(), "4001");
    // Compares pointers: the detail gets the list's own record, not a copy with equal values.
    EXPECT_EQ(detail->productInfo(), list->totalArray()[0]);
    nav->popViewController(false);
    loop().drain();

    // The grid has the same frame as the list and is added after it, so it lies on top and
    // receives the tap.
    auto grid = DynamicProductNineView::create({0, 0, 320, 400}, listInfo("14", false), page);
    page->view()->addSubview(grid);
    settle();
    ui::EventInjector(window).tap({240, 100});  // the right card of the first row
    settle();
    detail = std::dynamic_pointer_cast<DynamicProductDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->productId(), "4102");
    nav->popViewController(false);
    loop().drain();

    auto gallery = openList(5013, "12", false, 500);
    // Calls the delegate directly, as a tap on a picture would. The index counts from 0, so 2 is
    // the third picture.
    gallery->galleryTapDelegate(2);
    settle();
    detail = std::dynamic_pointer_cast<DynamicProductDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->productId(), "4003");
}

}  // namespace
