// The browsing history file and its screen: order, no limit, swipe-delete and clearing.
#include <gtest/gtest.h>

#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/HistoryListView.h"
#include "Classes/Products/ProductHistory.h"
#include "tests/Classes/Products/ProductsTestBase.h"

namespace {

class HistoryListViewTest : public ProductsTestBase {
protected:
    // Writes straight to the history file, without opening a product page. Only the id, title and
    // price are filled.
    static void add(int id) {
        DynamicProductCellInfo product;
        product.cellId = std::to_string(id);
        product.title = "Product " + product.cellId;
        product.price = "10.00";
        ProductHistory::add(product);
    }
};

TEST_F(HistoryListViewTest, NewestFirstOneEntryPerProductAndNoLimit) {
    for (int id = 1; id <= 150; ++id) add(id);
    // Adding a known product neither duplicates it nor moves it to the front.
    add(3);  // already there: keeps its place
    auto entries = ProductHistory::read();
    ASSERT_EQ(entries.size(), 150u);
    EXPECT_EQ(entries.front()["id"].description(), "150");
    // Newest first, product n of 150 stands at index 150 - n, so product 3 is at 147.
    EXPECT_EQ(entries[147]["id"].description(), "3");
    EXPECT_EQ(entries.back()["id"].description(), "1");
}

TEST_F(HistoryListViewTest, FirstUseShowsTheEmptyTextWithoutTheClearButton) {
    auto screen = push(std::make_shared<HistoryListView>());
    EXPECT_FALSE(screen->emptyView()->isHidden());
    EXPECT_TRUE(screen->clearButton()->isHidden());
    EXPECT_TRUE(shows("您还没有浏览过商品~"));
}

TEST_F(HistoryListViewTest, ASwipeDeletesOneEntryAndTheFileKeepsTheRest) {
    for (int id : {1, 2, 3}) add(id);
    auto screen = push(std::make_shared<HistoryListView>());
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    // The rows read 3, 2, 1, so row 1 is product 2.
    screen->tableView()->deleteRowBySwipe({0, 1});
    loop().drain();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    auto entries = ProductHistory::read();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["id"].description(), "3");
    EXPECT_EQ(entries[1]["id"].description(), "1");
    // The rows move up after a deletion, so deleting row 0 twice empties the list.
    screen->tableView()->deleteRowBySwipe({0, 0});
    screen->tableView()->deleteRowBySwipe({0, 0});
    loop().drain();
    // Deleting the last entry leaves an empty history file behind; only clearing removes the file.
    EXPECT_TRUE(ProductHistory::exists());
    EXPECT_TRUE(ProductHistory::read().empty());
    EXPECT_FALSE(screen->clearButton()->isHidden());  // the button keeps its state
    // With nothing left to clear, the button's action must not ask its question.
    screen->clearBtn();
    EXPECT_FALSE(ui::Application::shared().visibleAlert());
}

TEST_F(HistoryListViewTest, ClearingAsksFirstThenRemovesTheFileAndCloses) {
    for (int id : {1, 2}) add(id);
    auto screen = push(std::make_shared<HistoryListView>());
    ui::EventInjector injector(window);
    ASSERT_TRUE(injector.tapText("清除"));
    loop().drain();
    // "否" must leave the file alone, and the button must work a second time.
    ASSERT_TRUE(injector.chooseAlertButton("否"));
    loop().drain();
    EXPECT_TRUE(ProductHistory::exists());
    ASSERT_TRUE(injector.tapText("清除"));
    loop().drain();
    ASSERT_TRUE(injector.chooseAlertButton("是"));
    settle();
    EXPECT_FALSE(ProductHistory::exists());
    EXPECT_TRUE(shows("浏览记录清除成功！"));
    // After clearing, the screen closes itself and the one below it is on top again.
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(HistoryListViewTest, ARowOpensItsProductWithoutChangingTheHistory) {
    for (int id : {4001, 4002}) add(id);
    auto screen = push(std::make_shared<HistoryListView>());
    // The tap at y = 20 + 44 + 60 = 124 hits the first row, which is the product added last, 4002.
    ui::EventInjector(window).tap({160, 20 + 44 + 60});
    settle();
    auto detail = std::dynamic_pointer_cast<DynamicProductDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->productId(), "4002");
    EXPECT_FALSE(detail->productInfo());
    auto entries = ProductHistory::read();
    // Opening 4002 from the list leaves both entries in their order.
    EXPECT_EQ(entries[0]["id"].description(), "4002");
    EXPECT_EQ(entries[1]["id"].description(), "4001");
}

}  // namespace
