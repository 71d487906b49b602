/*
 * Drives the order confirmation screen from a filled cart to its result screen with taps and typed
 * text, and checks what the screen shows, what the commitOrder request carries and what the
 * platform's tables hold afterwards. Each test opens the screen through openConfirmation(), so
 * data that the screen must find on opening is changed before that call, and data that is to
 * change under an open screen after it. Section 0 of the table holds the address and section n + 1
 * holds order n, a mapping that the row helpers and the index paths rely on.
 */
#include "Classes/Shop/OrderListCell.h"
#include "Classes/Shop/TempOrderAdressCell.h"
#include "Classes/Shop/TempOrderListView.h"
#include "Classes/Shop/TempOrderPayCell.h"
#include "Classes/Shop/TempOrderResultView.h"
#include "tests/Classes/Shop/ShopTestBase.h"

namespace {

// Two temporary orders: teas (4001 x 2 at 10.00 and 4002 x 1 at 0.10; online or cash) and teaware
// (4061 x 3 at 19.99; cash only).
class TempOrderListViewTest : public ShopTestBase {
protected:
    // Stores the cart before opening the cart screen, and goes on through that screen's order
    // button. The result is null when the tap led to some other screen, so callers assert it
    // before use.
    std::shared_ptr<TempOrderListView> openConfirmation() {
        fillCart({{4001, 2, 1000}, {4002, 1, 10}, {4061, 3, 1999}});
        auto cart = openCart();
        EXPECT_TRUE(tapView(cart->orderButton()));
        return top<TempOrderListView>();
    }
    // The payment row of an order (its index among the orders).
    std::shared_ptr<TempOrderPayCell> payRow(const std::shared_ptr<TempOrderListView>& screen, int order) {
        // The payment row is the last one of its section: order 0 is section 1, and with 5 rows
        // there its payment row has index 4.
        const int rows = screen->tableView()->numberOfRowsInSection(order + 1);
        return cellAt<TempOrderPayCell>(screen->tableView(), {order + 1, rows - 1});
    }
    // The field has to be first responder before text is injected, and resigning ends the edit. A
    // failed ASSERT leaves this helper alone; the calling test goes on.
    void typeNote(const std::shared_ptr<TempOrderListView>& screen, int order, const std::string& text) {
        auto row = payRow(screen, order);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->noteTF->becomeFirstResponder());
        ASSERT_TRUE(ui::EventInjector(window).typeText(text));
        row->noteTF->resignFirstResponder();
        loop().drain();
    }
    // The commit button asks first, and the answer lets the order go out. answerAlert() drains and
    // settles the loop, so callers can look at requests, tables and the top screen right away.
    void commitAndConfirm(const std::shared_ptr<TempOrderListView>& screen) {
        screen->commitBtn();
        loop().drain();
        EXPECT_EQ(alertMessage(), "确定提交订单？");
        answerAlert("是");
    }
};

TEST_F(TempOrderListViewTest, TwoSellersGiveTwoOrdersWithTheirPayTypesAndAnExactTotal) {
    auto screen = openConfirmation();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->totalArray().size(), 2u);
    EXPECT_TRUE(screen->splitNotice()->superview());
    EXPECT_TRUE(shows("订单拆分成功"));
    EXPECT_EQ(screen->tableView()->frame().minY(), 110);
    // 2 x 1000 + 1 x 10 + 3 x 1999 = 8007 cents, summed over both orders.
    EXPECT_EQ(screen->totalLabel()->text(), "80.07");
    EXPECT_EQ(screen->tableView()->numberOfSections(), 3);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 5) << "caption, two lines, totals, payment";

    auto teas = payRow(screen, 0), teaware = payRow(screen, 1);
    ASSERT_TRUE(teas && teaware);
    EXPECT_TRUE(teas->payOnLineBtn->isSelected());
    EXPECT_FALSE(teas->payOfflineBtn->isHidden());
    EXPECT_TRUE(teaware->payOnLineBtn->isHidden());
    EXPECT_TRUE(teaware->payOfflineBtn->isSelected());

    auto address = cellAt<TempOrderAdressCell>(screen->tableView(), {0, 1});
    ASSERT_TRUE(address);
    EXPECT_EQ(address->titleLabel->text(), "浙江省杭州市西湖区龙井路18号");
}

TEST_F(TempOrderListViewTest, NotesAndPayChoicesStayWithTheirOrderThroughARefresh) {
    auto screen = openConfirmation();
    ASSERT_TRUE(screen);
    typeNote(screen, 1, "abc");
    ASSERT_TRUE(tapView(payRow(screen, 0)->payOfflineBtn));
    EXPECT_EQ(screen->totalArray()[1]["msg"].description(), "abc");
    // An order without a note has no msg key here, yet the request further down carries an empty
    // msg for it.
    EXPECT_TRUE(screen->totalArray()[0]["msg"].isMissing());

    // A refresh loads the orders again, so the typed note and the chosen pay type have to be
    // carried over to them. The rows are looked up afresh afterwards.
    screen->refreshData();
    settle();
    ASSERT_EQ(screen->totalArray().size(), 2u);
    EXPECT_EQ(screen->totalArray()[1]["msg"].description(), "abc");
    EXPECT_EQ(payRow(screen, 1)->noteTF->text(), "abc");
    EXPECT_TRUE(payRow(screen, 0)->payOfflineBtn->isSelected());

    commitAndConfirm(screen);
    const auto sent = requestsOf("commitOrder");
    ASSERT_EQ(sent.size(), 1u);
    const auto& carts = sent[0]["carts"];
    ASSERT_EQ(carts.size(), 2u);
    EXPECT_EQ(carts[0]["msg"], "");
    EXPECT_EQ(carts[1]["msg"], "abc");
    // The teas start with online payment selected, so type 0 shows that the tapped cash choice
    // reached the request.
    EXPECT_EQ(carts[0]["type"], 0);
    EXPECT_EQ(carts[1]["type"], 0);
    EXPECT_EQ(sent[0]["contactId"], "8101");
    EXPECT_EQ(sent[0]["ids"], "");
}

TEST_F(TempOrderListViewTest, ACommitPlacesTheOrdersAndOpensTheResult) {
    auto screen = openConfirmation();
    ASSERT_TRUE(screen);
    commitAndConfirm(screen);
    auto result = top<TempOrderResultView>();
    ASSERT_TRUE(result);
    // The member's orders end at 1112 beforehand, so higher ids belong to this commit. Sorting by
    // id puts the teas first, matching the order of ids().
    const auto placed =
        query("SELECT id, status, type FROM shop_orders WHERE memberId = 31 AND id > 1112 ORDER BY id");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(result->ids(), std::to_string(placed[0]["id"].get<long long>()) + "," +
                                 std::to_string(placed[1]["id"].get<long long>()));
    EXPECT_EQ(placed[0]["status"], 4) << "the online order waits for payment";
    EXPECT_EQ(placed[1]["status"], 0);
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM shopping_cart WHERE memberId = 31")[0]["n"], 0);
}

TEST_F(TempOrderListViewTest, WithoutAnAddressNothingIsSentUntilOneIsPicked) {
    // Runs before the screen opens, which then has no default address and gives the address row a
    // height of 44 instead of 132.
    sql("DELETE FROM member_contacts WHERE memberId = 31");
    auto screen = openConfirmation();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath({0, 1}).height(), 44);
    screen->commitBtn();
    loop().drain();
    EXPECT_TRUE(shows("请选择收货地址信息！"));
    EXPECT_EQ(alertMessage(), "");

    // The contact has to exist on the platform too, because the commit names it by its id, 8103.
    sql("INSERT INTO member_contacts (id, appId, memberId, name, phone, areaId, address1, address2) VALUES "
        "(8103, 100001, 31, '林晓', '13800138000', '310104', '上海市　徐汇区', '衡山路8号')");
    // Declared before the replacement whose lambda refers to it, so it is destroyed after that
    // lambda.
    std::function<void(const ns::Value&)> onPick;
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>(std::function<void(const ns::Value&)>)>
        picker(screens::shop::pickAddress, [&](std::function<void(const ns::Value&)> pick) {
            onPick = std::move(pick);
            return std::make_shared<ui::ViewController>();
        });
    screen->tableView()->selectRowAtIndexPath(ui::IndexPath{0, 1});
    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 1});
    loop().drain();
    ASSERT_TRUE(onPick);
    onPick(ns::Dictionary{{"id", "8103"},
                          {"name", "林晓"},
                          {"phone", "13800138000"},
                          {"address1", "上海市　徐汇区"},
                          {"address2", "衡山路8号"},
                          {"address", "上海市　徐汇区衡山路8号"}});
    // The replaced picker is a bare controller that does not close itself, so the test goes back
    // to the confirmation screen.
    nav->popToViewController(screen, false);
    loop().drain();
    auto address = cellAt<TempOrderAdressCell>(screen->tableView(), {0, 1});
    ASSERT_TRUE(address);
    EXPECT_EQ(address->titleLabel->text(), "上海市徐汇区衡山路8号") << "ideographic spaces go";
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath({0, 1}).height(), 132);
    commitAndConfirm(screen);
    // A single request also proves that the first, blocked attempt sent nothing.
    ASSERT_EQ(requestsOf("commitOrder").size(), 1u);
    EXPECT_EQ(requestsOf("commitOrder")[0]["contactId"], "8103");
    EXPECT_TRUE(top<TempOrderResultView>());
}

// A note ended with return leaves no tap behind: the next tap on the address row opens the picker.
TEST_F(TempOrderListViewTest, ANoteEndedWithReturnLeavesTheRowsTappable) {
    auto screen = openConfirmation();
    ASSERT_TRUE(screen);
    int opened = 0;
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>(std::function<void(const ns::Value&)>)>
        picker(screens::shop::pickAddress, [&](std::function<void(const ns::Value&)>) {
            ++opened;
            return std::make_shared<ui::ViewController>();
        });
    // The table may have recognisers of its own, so later counts are compared with this one.
    // Editing adds one, and return has to remove it before the address row is tapped.
    const size_t recognisers = screen->tableView()->gestureRecognizers().size();
    auto row = payRow(screen, 0);
    ASSERT_TRUE(row->noteTF->becomeFirstResponder());
    ASSERT_TRUE(ui::EventInjector(window).typeText("abc"));
    EXPECT_EQ(screen->tableView()->gestureRecognizers().size(), recognisers + 1);
    row->textFieldShouldReturn(*row->noteTF);
    loop().drain();
    EXPECT_EQ(screen->tableView()->gestureRecognizers().size(), recognisers);
    ASSERT_TRUE(tapView(cellAt<TempOrderAdressCell>(screen->tableView(), {0, 1})));
    EXPECT_EQ(opened, 1);
}

TEST_F(TempOrderListViewTest, AnOrderThatTakesNoPayTypeIsNotCommitted) {
    // Runs before the screen opens and reads the pay types. The teas can still be paid for, so one
    // order without a pay type holds back the whole commit.
    sql("UPDATE group_payments SET isPayInline = 0, isPayMoney = 0 WHERE groupId = 302");
    auto screen = openConfirmation();
    ASSERT_TRUE(screen);
    auto teaware = payRow(screen, 1);
    EXPECT_FALSE(teaware->payOnLineBtn->isSelected());
    EXPECT_FALSE(teaware->payOfflineBtn->isSelected());
    screen->commitBtn();
    loop().drain();
    EXPECT_TRUE(shows("有订单的商家不支持任何支付方式，无法提交！"));
    EXPECT_EQ(alertMessage(), "");
    EXPECT_TRUE(requestsOf("commitOrder").empty());
}

TEST_F(TempOrderListViewTest, ARefusedCommitMarksTheProductThatRanShort) {
    auto screen = openConfirmation();
    ASSERT_TRUE(screen);
    // fillCart() sets the stock to 500, so the shortage is made once the screen is open: 3 pieces
    // are ordered and 2 remain.
    sql("UPDATE products SET productSum = 2 WHERE id = 4061");
    commitAndConfirm(screen);
    EXPECT_EQ(top<TempOrderListView>(), screen);
    const std::string title = query("SELECT title FROM products WHERE id = 4061")[0]["title"];
    EXPECT_TRUE(shows(title + " 库存不足"));
    // Row 0 is the caption, so {2, 1} is the first product line of the second order, 4061, and {1,
    // 1} that of the teas.
    auto marked = cellAt<OrderListCell>(screen->tableView(), {2, 1});
    ASSERT_TRUE(marked);
    EXPECT_FALSE(marked->noProduct->isHidden());
    auto other = cellAt<OrderListCell>(screen->tableView(), {1, 1});
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->noProduct->isHidden());
    EXPECT_EQ(screen->totalArray().size(), 2u) << "the orders stay for another attempt";
}

TEST_F(TempOrderListViewTest, ACommitWithoutReplySaysSoAndKeepsTheOrders) {
    auto screen = openConfirmation();
    ASSERT_TRUE(screen);
    // The fault hits commitOrder alone: the screen opens normally, and the commit gets no reply
    // that could confirm or refuse it.
    server.setFault("business.ws", "commitOrder", {platform_server::Fault::Kind::Drop, 0});
    commitAndConfirm(screen);
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_EQ(top<TempOrderListView>(), screen);
    EXPECT_EQ(screen->totalArray().size(), 2u);
}

}  // namespace
