/*
 * Checks the order list screen by opening it on the navigation stack and comparing its rows with
 * the requests the server recorded. Opening the list loads page 1, pulling the table past its end
 * asks for the next page, and refreshData starts again from page 1. A test that needs a fault or
 * changed data at the first load has to prepare it before openList.
 */
#include <future>

#include "Classes/Shop/MyOrderListCell.h"
#include "Classes/Shop/OrderDetailView.h"
#include "Classes/Shop/OrderListView.h"
#include "tests/Classes/Shop/ShopTestBase.h"

namespace {

using platform_server::Fault;

// Member 31 has twelve orders, 1112 newest.
class OrderListViewTest : public ShopTestBase {
protected:
    std::shared_ptr<OrderListView> openList() { return push(std::make_shared<OrderListView>()); }
    // The last resting offset is content height minus visible height, and 6 points more counts as
    // a pull past the end. The loop is only drained here, so the page asked for may still be on
    // its way; callers that need its rows call settle.
    void scrollPastEnd(const std::shared_ptr<OrderListView>& list) {
        auto table = list->tableView();
        table->setContentOffset({0, table->contentSize().height - table->bounds().height() + 6});
        loop().drain();
    }
    // Keeps the order of sending and any repeats, so one comparison shows both a missing page and
    // a page asked for twice.
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> pages;
        for (const auto& request : requestsOf("orderList")) pages.push_back(request["currPage"]);
        return pages;
    }
};

TEST_F(OrderListViewTest, PagesOfTenFollowAsTheListIsPulledPastItsEnd) {
    auto list = openList();
    EXPECT_EQ(list->total(), 12);
    ASSERT_EQ(list->totalArray().size(), 10u);
    // Each order takes two table rows and its cell is the odd one: order index n sits at row 2n +
    // 1. Rows 1, 3 and 5 are therefore orders 1112, 1111 and 1110 in the tests below.
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 20);
    EXPECT_EQ(requestsOf("orderList")[0]["pageSize"], "10");
    EXPECT_EQ(requestsOf("orderList")[0]["isNew"], "1");
    scrollPastEnd(list);
    settle();
    ASSERT_EQ(list->totalArray().size(), 12u);
    // Index 10 is the first row of page 2: 1112 - 10 = 1102.
    EXPECT_EQ(list->totalArray()[10]["id"].description(), "1102");
    scrollPastEnd(list);
    settle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"})) << "no page after the last";
}

TEST_F(OrderListViewTest, RowsShowNumberStatusThumbnailsAndTotal) {
    auto list = openList();
    auto first = cellAt<MyOrderListCell>(list->tableView(), {0, 1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pIDLabel->text(), "订单号: 202612160112");
    EXPECT_TRUE(first->contentLabel->isHidden()) << "three lines: thumbnails in place of the title";
    EXPECT_TRUE(first->contentView()->viewWithTag(100001));
    EXPECT_TRUE(first->contentView()->viewWithTag(100002));
    EXPECT_FALSE(first->contentView()->viewWithTag(100003));
    EXPECT_EQ(first->statuImageView->image(), ui::Image::imageNamed("icon_70"));
    auto one = cellAt<MyOrderListCell>(list->tableView(), {0, 5});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->dataSource()["id"].description(), "1110");
    EXPECT_FALSE(one->contentLabel->isHidden());
    EXPECT_FALSE(one->contentView()->viewWithTag(100001)) << "a reused row keeps no thumbnails";
    EXPECT_EQ(one->statuImageView->image(), ui::Image::imageNamed("icon_75"));
}

TEST_F(OrderListViewTest, AnOrderOpensItsDetail) {
    auto list = openList();
    list->didSelectRowAtIndexPath(*list->tableView(), {0, 3});
    loop().drain();
    settle();
    auto detail = top<OrderDetailView>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->orderId(), "1111");
}

TEST_F(OrderListViewTest, AFailedListSaysSoAndKeepsWhatItShowed) {
    // Set before the list opens, because opening it already sends the first request.
    server.setFault("business.ws", "orderList", {Fault::Kind::Garbage, 0});
    auto list = openList();
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_TRUE(shows("订单加载失败，请下拉刷新"));
    // A failed load must not look like a member without orders.
    EXPECT_FALSE(shows("   您还没有订单信息！"));
    server.clearFaults();
    clearToasts();
    list->refreshData();
    settle();
    ASSERT_EQ(list->totalArray().size(), 10u);
    // Ten rows are on screen by now, so this failure shows that a reload does not give up the old
    // rows when no reply comes.
    server.setFault("business.ws", "orderList", {Fault::Kind::Drop, 0});
    list->refreshData();
    settle();
    EXPECT_EQ(list->totalArray().size(), 10u);
    EXPECT_TRUE(list->emptyView()->isHidden());
}

TEST_F(OrderListViewTest, AMemberWithoutOrdersSeesTheEmptyView) {
    // The items go first: their subquery reads shop_orders and would find nothing once the orders
    // were deleted.
    sql("DELETE FROM order_items WHERE orderId IN (SELECT id FROM shop_orders WHERE memberId = 31)");
    sql("DELETE FROM shop_orders WHERE memberId = 31");
    auto list = openList();
    EXPECT_TRUE(list->totalArray().empty());
    EXPECT_FALSE(list->emptyView()->isHidden());
    EXPECT_TRUE(shows("   您还没有订单信息！"));
}

TEST_F(OrderListViewTest, ALatePageOfAnEarlierLoadIsDropped) {
    // Page 2 is answered only after the reload's page 1 has been shown.
    std::promise<void> pageTwoMayGo;
    // A shared_future can be copied into the handler and waited on in each call, which a plain
    // future does not allow.
    std::shared_future<void> gate = pageTwoMayGo.get_future().share();
    // Opened before the handler is replaced, so the list starts with the seeded orders and id 100
    // can only come from the reload.
    auto list = openList();
    server.registerMethod(
        "business.ws", "orderList", [gate](const nlohmann::json& request, platform_server::MethodContext&) {
            nlohmann::json rows = nlohmann::json::array();
            const bool second = request["currPage"] == "2";
            if (second) gate.wait();
            // Page 1 gives ids 100 to 109 and page 2 gives 200 and 201, which together match the
            // count of 12.
            for (int i = 0; i < (second ? 2 : 10); ++i)
                rows.push_back({{"id", (second ? 200 : 100) + i}, {"orderNumber", "N"}, {"status", 3}});
            return nlohmann::json{{"retFlag", 1}, {"count", 12}, {"item", rows}};
        });
    scrollPastEnd(list);
    list->refreshData();
    // Page 2 is still held at the gate, so the wait is for the reload's first row and not for all
    // requests to end.
    ASSERT_TRUE(runUntil(
        [&] { return !list->totalArray().empty() && list->totalArray()[0]["id"].description() == "100"; }));
    pageTwoMayGo.set_value();
    settle();
    ASSERT_EQ(list->totalArray().size(), 10u) << "page 2 of the earlier load is not appended";
    EXPECT_EQ(list->totalArray()[9]["id"].description(), "109");
}

}  // namespace
