/*
 * Opens the order detail screen on the seed's orders and works it as a member would, through the
 * action bar, the alerts, the reason panel and a payment. The tests compare what the screen shows
 * with the requests the server received and the status left in the database. Buttons are found by
 * their x position, so the helpers depend on the screen's layout. Tests that open several orders
 * pop back to the root before the next one.
 */
#include "Classes/Shop/AddressInfoCell.h"
#include "Classes/Shop/OrderDetailView.h"
#include "Classes/Shop/OrderStatusCell.h"
#include "Classes/Shop/PaypalWebView.h"
#include "Platform/UIKit/WebView.h"
#include "tests/Classes/Shop/ShopTestBase.h"

namespace {

using platform_server::Fault;

// The seed's orders of member 31: 1112 unpaid (with a note), 1111 shipped (with its waybill), 1110
// cancelled (with a reason), 1108 completed, 1107 shipped without a waybill number.
class OrderDetailViewTest : public ShopTestBase {
protected:
    // The ids are set before the push, so the screen has them when it comes up. An empty groupId
    // is not passed on at all, which leaves the screen without a group.
    std::shared_ptr<OrderDetailView> openDetail(const std::string& id, const std::string& groupId = "") {
        auto detail = std::make_shared<OrderDetailView>();
        detail->setOrderId(id);
        if (!groupId.empty()) detail->setGroupId(groupId);
        return push(detail);
    }
    // The action bar's buttons by where they stand: cancel (x 80), pay (160), logistics (70),
    // receipt (170), delete (120).
    static std::string actionAt(double x) {
        // Only the whole part of x is compared. An unknown position becomes "?", so an unexpected
        // button shows up in a failed comparison instead of being passed over.
        switch (static_cast<int>(x)) {
            case 80:
                return "cancel";
            case 160:
                return "pay";
            case 70:
                return "logistics";
            case 170:
                return "receipt";
            case 120:
                return "delete";
            default:
                return "?";
        }
    }
    std::vector<std::string> actions(const std::shared_ptr<OrderDetailView>& detail) {
        std::vector<std::string> names;
        // Names come in the order of the subviews, so expecting "cancel", "pay" also fixes which
        // button was added first.
        for (const auto& view : detail->actionBar()->subviews())
            if (std::dynamic_pointer_cast<ui::Button>(view)) names.push_back(actionAt(view->frame().minX()));
        return names;
    }
    void tapAction(const std::shared_ptr<OrderDetailView>& detail, const std::string& action) {
        for (const auto& view : detail->actionBar()->subviews()) {
            if (std::dynamic_pointer_cast<ui::Button>(view) && actionAt(view->frame().minX()) == action) {
                ASSERT_TRUE(tapView(view));
                // Leaving here ends the walk over the subviews, which the tap may have changed. If
                // no button matches, the failure below ends this helper only, and the calling test
                // goes on.
                return;
            }
        }
        FAIL() << action;
    }
};

TEST_F(OrderDetailViewTest, TheActionBarFollowsTheOrdersState) {
    struct Case {
        const char* id;
        std::vector<std::string> actions;
        size_t rows;
    };
    // Only the middle term of the row count differs: 1 for order 1110 and 3 for the others, which
    // makes 8 and 10 rows.
    const std::vector<Case> cases = {
        {"1112", {"cancel", "pay"}, 1 + 3 + 6},
        {"1111", {"logistics", "receipt"}, 1 + 3 + 6},
        {"1110", {"delete"}, 1 + 1 + 6},
        {"1108", {}, 1 + 3 + 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto detail = openDetail(c.id);
        EXPECT_EQ(actions(detail), c.actions);
        EXPECT_EQ(detail->actionBar()->isHidden(), c.actions.empty());
        // Without actions the table also takes the 44 points of the hidden bar, leaving out 44
        // instead of 88.
        EXPECT_EQ(detail->tableView()->frame().height(),
                  detail->sView()->bounds().height() - (c.actions.empty() ? 44 : 88));
        EXPECT_EQ(detail->plan().size(), c.rows);
        nav->popToRootViewController(false);
        loop().drain();
    }
}

TEST_F(OrderDetailViewTest, TheStatusRowGrowsWithNoteAndReason) {
    auto unpaid = openDetail("1112");
    auto status = cellAt<OrderStatusCell>(unpaid->tableView(), {0, 0});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->orderNumLabel->text(), "订单号:202612160112");
    EXPECT_TRUE(status->cancelCase->isHidden());
    const double m = OrderStatusCell::adjustTipsLabel("周末送货，请提前电话联系");
    // A note measuring up to 15 keeps the row at 118, and a taller one gives its own height plus
    // 85, so 40 would give 125. The text measured above must match the order's note in the seed,
    // or the two heights are not comparable.
    EXPECT_EQ(unpaid->tableView()->rectForRowAtIndexPath({0, 0}).height(), m <= 15 ? 118 : m + 85);
    nav->popToRootViewController(false);
    auto cancelled = openDetail("1110");
    status = cellAt<OrderStatusCell>(cancelled->tableView(), {0, 0});
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->cancelCase->isHidden());
    EXPECT_EQ(status->cancelCase->text(), "买错了规格");
    // An empty text still measures 15, which falls in the case of the fixed height.
    EXPECT_EQ(OrderStatusCell::adjustTipsLabel(""), 15);
    auto address = cellAt<AddressInfoCell>(cancelled->tableView(), {0, 4});
    ASSERT_TRUE(address);
    EXPECT_EQ(address->addressLabel->text(), "浙江省杭州市西湖区龙井路18号");
}

TEST_F(OrderDetailViewTest, ClosingTheReasonPanelCancelsNothingAndSendingCancelsWithTheReason) {
    auto detail = openDetail("1112");
    tapAction(detail, "cancel");
    EXPECT_EQ(alertMessage(), "确定取消订单？");
    answerAlert("是");
    // Agreeing to the alert only brings up the reason panel; the request waits for doneBtn. That
    // is why closing the panel leaves the order at status 4, unpaid, with nothing sent.
    EXPECT_EQ(detail->reasonPanel()->frame().minY(), 0);
    detail->closeBtn();
    loop().drain();
    settle();
    EXPECT_TRUE(requestsOf("cancelOrder").empty());
    EXPECT_EQ(orderStatus(1112), 4);
    EXPECT_GT(detail->reasonPanel()->frame().minY(), 0);

    tapAction(detail, "cancel");
    answerAlert("是");
    detail->reasonText()->setText("  不想要了 \n");
    detail->doneBtn();
    loop().drain();
    settle();
    ASSERT_EQ(requestsOf("cancelOrder").size(), 1u);
    // The blanks and the line break around the typed reason are cut off before it is sent.
    EXPECT_EQ(requestsOf("cancelOrder")[0]["reason"], "不想要了");
    EXPECT_TRUE(shows("取消订单成功！"));
    EXPECT_EQ(orderStatus(1112), -1);
    EXPECT_EQ(actions(detail), (std::vector<std::string>{"delete"})) << "loaded again";
}

TEST_F(OrderDetailViewTest, ReceiptIsConfirmedWithTheGroupWhenTheScreenHasOne) {
    struct Case {
        const char* id;
        const char* groupId;
        bool sendsGroup;
    };
    for (const Case& c : {Case{"1111", "303", true}, Case{"1107", "", false}}) {
        SCOPED_TRACE(c.id);
        // Requests are cleared for each order, so the count of one below belongs to this receipt
        // alone.
        server.clearRequests();
        auto detail = openDetail(c.id, c.groupId);
        tapAction(detail, "receipt");
        EXPECT_EQ(alertMessage(), "确定已收到货物？");
        answerAlert("是");
        const auto sent = requestsOf("receipt");
        ASSERT_EQ(sent.size(), 1u);
        // Without a group the key must be absent from the request, not sent as an empty text.
        EXPECT_EQ(sent[0].contains("groupId"), c.sendsGroup);
        EXPECT_TRUE(shows("确定收货成功！"));
        EXPECT_EQ(orderStatus(std::stoll(c.id)), 3);
        EXPECT_TRUE(detail->actionBar()->isHidden());
        // A toast left over from the first order would satisfy the second order's check for the
        // same words.
        clearToasts();
        nav->popToRootViewController(false);
        loop().drain();
    }
}

TEST_F(OrderDetailViewTest, LogisticsOpenTheTrackingPageOnlyWithAWaybill) {
    auto withoutNumber = openDetail("1107");
    tapAction(withoutNumber, "logistics");
    EXPECT_TRUE(shows("物流单号无效！"));
    // Without a number no page is pushed, and the detail stays on top.
    EXPECT_EQ(nav->topViewController(), withoutNumber);
    nav->popToRootViewController(false);
    loop().drain();
    auto shipped = openDetail("1111");
    tapAction(shipped, "logistics");
    auto tracking = std::dynamic_pointer_cast<PaypalWebView>(nav->topViewController());
    ASSERT_TRUE(tracking);
    EXPECT_EQ(tracking->urlStr(), server.baseUrl() + "express/1111.html");
    EXPECT_EQ(tracking->webView()->url(), server.baseUrl() + "express/1111.html");
    EXPECT_TRUE(shows("查物流"));
    EXPECT_FALSE(shows("链接详情"));
}

TEST_F(OrderDetailViewTest, DeletingAsksFirstAndReportsWhatThePlatformDid) {
    auto detail = openDetail("1110");
    tapAction(detail, "delete");
    EXPECT_EQ(alertMessage(), "确定删除该订单？");
    answerAlert("否");
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM shop_orders WHERE id = 1110")[0]["n"], 1);

    // The platform refuses (the order is no longer cancelled): the screen says so and stays.
    sql("UPDATE shop_orders SET status = 3 WHERE id = 1110");
    // The open screen loaded the order while it was cancelled, so it still offers delete although
    // the status has changed underneath it.
    tapAction(detail, "delete");
    answerAlert("是");
    EXPECT_TRUE(shows("只能删除已取消的订单"));
    EXPECT_EQ(top<OrderDetailView>(), detail);
    clearToasts();

    // A dropped connection brings no answer at all, so the message must be the network one and not
    // a refusal, and the screen stays open for another try.
    server.setFault(platform_server::kActions, "apliay_deleteOrder.action", {Fault::Kind::Drop, 0});
    tapAction(detail, "delete");
    answerAlert("是");
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_EQ(top<OrderDetailView>(), detail);
    // The fault has to go before the last attempt, or that one would fail in the same way.
    server.clearFaults();
    clearToasts();

    sql("UPDATE shop_orders SET status = -1 WHERE id = 1110");
    tapAction(detail, "delete");
    answerAlert("是");
    EXPECT_TRUE(shows("订单删除成功！"));
    // Only a successful deletion leaves the screen, going back to the page it was opened from.
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_TRUE(query("SELECT id FROM shop_orders WHERE id = 1110").empty());
}

TEST_F(OrderDetailViewTest, PayingFromTheDetailShowsThePaidOrder) {
    auto detail = openDetail("1112");
    tapAction(detail, "pay");
    finishPayment(9000);
    EXPECT_TRUE(shows("支付成功！"));
    EXPECT_EQ(orderStatus(1112), 1);
    EXPECT_TRUE(detail->actionBar()->isHidden()) << "nothing left to pay";
    // The cell is fetched after the payment, so that the icon checked belongs to the table as it
    // now stands.
    auto status = cellAt<OrderStatusCell>(detail->tableView(), {0, 0});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->statuImageView->image(), ui::Image::imageNamed("icon_84"));
}

TEST_F(OrderDetailViewTest, AnOrderOfAnotherMemberShowsNothing) {
    auto detail = openDetail("1001");
    // With no order shown there are no rows, and the hidden bar offers no action on another
    // member's order.
    EXPECT_TRUE(detail->plan().empty());
    EXPECT_TRUE(detail->actionBar()->isHidden());
}

}  // namespace
