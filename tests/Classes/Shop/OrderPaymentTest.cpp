/*
 * Runs payments from the order result screen through their whole course: a tap asks the platform
 * for a signature, the signed text goes to AlipaySDK, and a successful result is confirmed to the
 * platform, which marks the order paid. finishPayment plays the SDK's answer, so between the tap
 * and that call a payment counts as running. The tests compare the requests sent, the SDK's
 * entries, the order's status in the database and what the screen shows.
 */
#include "Classes/Shop/OrderDetailView.h"
#include "Classes/Shop/OrderPayment.h"
#include "Classes/Shop/TempOrderResultView.h"
#include "tests/Classes/Shop/ShopTestBase.h"

namespace {

// Paying from the order result: order 1112 (unpaid, online) and 1109 (unpaid, online) of the seed,
// and a cash order placed for the test.
class OrderPaymentTest : public ShopTestBase {
protected:
    // The base class has to be set up first, since the inserts need its database. Two pieces at
    // 1999 cents make the 39.98 that the cash order's card shows.
    void SetUp() override {
        ShopTestBase::SetUp();
        sql("INSERT INTO shop_orders (id, groupId, number, status, type, memberId, createTime) VALUES "
            "(1200, 301, '202612170200', 0, 0, 31, '2026-12-17 10:00:00')");
        sql("INSERT INTO order_items (orderId, line, picture, title, quantity, priceCents) VALUES "
            "(1200, 1, 'p.png', '西湖龙井', 2, 1999)");
    }
    // The ids are set before the push, so they are in place when the screen loads its orders.
    std::shared_ptr<TempOrderResultView> openResult(const std::string& ids) {
        auto result = std::make_shared<TempOrderResultView>();
        result->setIds(ids);
        return push(result);
    }
    // Parsing without exceptions turns a malformed body into a discarded value, so that request
    // still counts in the size checks.
    std::vector<nlohmann::json> actions(const std::string& name) {
        std::vector<nlohmann::json> bodies;
        for (const auto& r : server.lastRequests())
            if (r.target == "/" + name) bodies.push_back(nlohmann::json::parse(r.body, nullptr, false));
        return bodies;
    }
};

TEST_F(OrderPaymentTest, CardsShowEachOrdersStateAndAPayButtonForUnpaidOnlineOrders) {
    auto result = openResult("1112,1200");
    ASSERT_EQ(result->orders().size(), 2u);
    EXPECT_TRUE(shows("订单提交成功"));
    EXPECT_TRUE(shows("未付款"));
    EXPECT_TRUE(shows("支付方式：在线支付"));
    EXPECT_TRUE(shows("请在24小时内完成支付，过时订单将会被自动取消。"));
    EXPECT_TRUE(shows("未确认"));
    EXPECT_TRUE(shows("支付方式：货到付款"));
    EXPECT_TRUE(shows("订单金额：￥39.98元"));
    // The heading takes 58, the unpaid online order 188 with its pay button, and the cash order
    // 120 without one: 366 in all.
    EXPECT_EQ(result->scrollView()->contentSize().height, 58 + 188 + 120);
}

TEST_F(OrderPaymentTest, AnOnlineOrderNoLongerUnpaidShowsWhetherItWasPaidOrCancelled) {
    // Only the first element names std::tuple; it fixes the type that the bare braces after it are
    // converted to.
    for (const auto& [status, state, other] :
         {std::tuple{-1, "已取消", "已付款"}, {1, "已付款", "已取消"}, {3, "已付款", "已取消"}}) {
        SCOPED_TRACE(state);
        sql("UPDATE shop_orders SET status = ? WHERE id = 1112", {status});
        openResult("1112");
        EXPECT_TRUE(shows(state));
        EXPECT_FALSE(shows(other));
        EXPECT_FALSE(shows("在线支付"));
        // Removes the card, so the next round's checks cannot find the text of this one.
        nav->popToRootViewController(false);
        loop().drain();
    }
}

TEST_F(OrderPaymentTest, ASecondTapWhileThePaymentRunsStartsNothing) {
    auto result = openResult("1112");
    ASSERT_TRUE(tap("在线支付"));
    ASSERT_EQ(AlipaySDK::defaultService().orders().entries().size(), 1u);
    // The tap itself must land: the button is still there, so it is the running payment and not a
    // missing button that stops a second one.
    ASSERT_TRUE(tap("在线支付"));
    // Still one signature request, so the second tap ends before anything is sent to the platform.
    EXPECT_EQ(actions("apliay_sign.action").size(), 1u);
    EXPECT_EQ(AlipaySDK::defaultService().orders().entries().size(), 1u);
    EXPECT_EQ(OrderPayment::running(), 1u);
    finishPayment(9000);
    EXPECT_EQ(actions("apliay_order.action").size(), 1u);
    EXPECT_EQ(orderStatus(1112), 1);
}

TEST_F(OrderPaymentTest, AConfirmationWithoutReplySaysSoAndIsSentAgainOnRequest) {
    auto result = openResult("1112");
    ASSERT_TRUE(tap("在线支付"));
    server.setFault(platform_server::kActions, "apliay_order.action",
                    {platform_server::Fault::Kind::Drop, 0});
    finishPayment(9000);
    EXPECT_EQ(alertTitle(), "温馨提示");
    EXPECT_EQ(alertMessage(), "付款结果未能送达，订单仍显示未付款。是否重新提交？");
    EXPECT_EQ(OrderPayment::running(), 1u) << "the payment waits for the member's answer";
    // The SDK has reported success, but the order keeps status 4, unpaid, until a confirmation
    // reaches the platform.
    EXPECT_EQ(orderStatus(1112), 4);

    server.clearFaults();
    // Only the confirmation is repeated; finishPayment is not called again, so the member does not
    // pay twice.
    answerAlert("重试");
    settle();
    EXPECT_EQ(orderStatus(1112), 1);
    EXPECT_TRUE(shows("支付成功！"));
    EXPECT_EQ(OrderPayment::running(), 0u);

    // Declined, the payment ends and the order may be paid again.
    clearToasts();
    nav->popToRootViewController(false);
    loop().drain();
    // The first half left the order paid. It must be unpaid again before openResult loads it, or
    // the card would have no pay button.
    sql("UPDATE shop_orders SET status = 4 WHERE id = 1112");
    AlipaySDK::defaultService().reset();
    openResult("1112");
    ASSERT_TRUE(tap("在线支付"));
    server.setFault(platform_server::kActions, "apliay_order.action",
                    {platform_server::Fault::Kind::Drop, 0});
    finishPayment(9000);
    answerAlert("取消");
    EXPECT_EQ(OrderPayment::running(), 0u);
    EXPECT_EQ(orderStatus(1112), 4);
}

TEST_F(OrderPaymentTest, EachPaymentResultOfTheSdkEndsAsItShould) {
    struct Case {
        const char* name;
        int resultStatus;
        bool paid;
    };
    const std::vector<Case> cases = {
        {"paid", 9000, true}, {"cancelled", 6001, false}, {"failed", 4000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The paid case leaves status 1 behind, so each round puts the order back to unpaid and
        // empties the request log and the SDK's entries; the counts below are for one round only.
        sql("UPDATE shop_orders SET status = 4 WHERE id = 1112");
        server.clearRequests();
        AlipaySDK::defaultService().reset();
        auto result = openResult("1112");
        ASSERT_TRUE(tap("在线支付"));
        const auto signs = actions("apliay_sign.action");
        ASSERT_EQ(signs.size(), 1u);
        // Compares the whole body, so an extra field or a number in place of a string fails too.
        EXPECT_EQ(signs[0], (nlohmann::json{{"appId", "100001"}, {"memberId", "31"}, {"orderId", "1112"}}));
        const auto orders = AlipaySDK::defaultService().orders().entries();
        ASSERT_EQ(orders.size(), 1u);
        // The SDK is given the order's number, not its id 1112.
        EXPECT_NE(orders[0].find("out_trade_no=\"202612160112\""), std::string::npos)
            << "the platform's signed text";
        EXPECT_EQ(OrderPayment::running(), 1u);

        finishPayment(c.resultStatus);
        // Only 9000 leads to a confirmation; after 6001 or 4000 nothing is sent and the order
        // stays payable.
        EXPECT_EQ(actions("apliay_order.action").size(), c.paid ? 1u : 0u);
        EXPECT_EQ(orderStatus(1112), c.paid ? 1 : 4);
        if (c.paid) {
            EXPECT_TRUE(shows("支付成功！"));
            auto detail = top<OrderDetailView>();
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->orderId(), "1112");
            // Back on the result, the card shows the payment and offers no second one.
            nav->popViewController(false);
            // The loop and requests must finish first, because the card changes only after the
            // result screen has loaded the order again.
            loop().drain();
            settle();
            EXPECT_TRUE(shows("已付款"));
            EXPECT_FALSE(shows("在线支付"));
        } else {
            EXPECT_EQ(alertTitle(), "温馨提示");
            EXPECT_EQ(alertMessage(), "付款失败");
            answerAlert("确定");
            EXPECT_EQ(top<TempOrderResultView>(), result);
        }
        EXPECT_EQ(OrderPayment::running(), 0u);
        clearToasts();
        nav->popToRootViewController(false);
        loop().drain();
    }
}

TEST_F(OrderPaymentTest, ARefusedSignatureStartsNoPayment) {
    auto result = openResult("1112");
    // Changed after the screen was loaded, so the card still offers the button and the refusal has
    // to come from the platform.
    sql("UPDATE shop_orders SET status = 1 WHERE id = 1112");
    ASSERT_TRUE(tap("在线支付"));
    EXPECT_TRUE(shows("该订单不是待付款订单"));
    EXPECT_TRUE(AlipaySDK::defaultService().orders().entries().empty());
    EXPECT_EQ(OrderPayment::running(), 0u);
}

TEST_F(OrderPaymentTest, ARefusedConfirmationIsNotReportedAsPaid) {
    auto result = openResult("1112");
    ASSERT_TRUE(tap("在线支付"));
    // Meanwhile the order was cancelled on the platform.
    sql("UPDATE shop_orders SET status = -1 WHERE id = 1112");
    // The SDK reports success here, yet the platform's reply decides: its refusal is shown and no
    // detail opens.
    finishPayment(9000);
    EXPECT_FALSE(shows("支付成功！"));
    EXPECT_TRUE(shows("该订单不是待付款订单"));
    EXPECT_EQ(top<TempOrderResultView>(), result);
}

TEST_F(OrderPaymentTest, APaymentFinishedAfterItsScreenWentIsStillConfirmed) {
    // The inner block ends the test's own shared_ptr. Without it the test itself would keep the
    // screen alive and gone could not expire.
    std::weak_ptr<TempOrderResultView> gone;
    {
        auto result = openResult("1112");
        ASSERT_TRUE(tap("在线支付"));
        gone = result;
        nav->popToRootViewController(false);
        loop().drain();
    }
    EXPECT_TRUE(gone.expired());
    // The screen no longer exists, so the confirmation must not depend on it.
    finishPayment(9000);
    EXPECT_EQ(orderStatus(1112), 1);
    EXPECT_EQ(actions("apliay_order.action").size(), 1u);
}

TEST_F(OrderPaymentTest, APaymentRequestWithoutReplyStopsQuietly) {
    auto result = openResult("1112");
    server.setFault(platform_server::kActions, "apliay_sign.action", {platform_server::Fault::Kind::Drop, 0});
    ASSERT_TRUE(tap("在线支付"));
    EXPECT_TRUE(AlipaySDK::defaultService().orders().entries().empty());
    // The payment must end here as well; one left running would keep later taps from starting
    // anything.
    EXPECT_EQ(OrderPayment::running(), 0u);
    EXPECT_EQ(top<TempOrderResultView>(), result);
}

}  // namespace
