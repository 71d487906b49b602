/*
 * Exercises the cart screen from loading to ordering, with fillCart writing the rows and openCart
 * showing them. Quantities change in edit mode only; leaving that mode or ordering sends them to
 * the platform, and ordering then asks for an order of the chosen rows and opens the confirmation.
 * Checks go to three places, which have to agree: the screen's texts, its totalArray and the
 * shopping_cart table. Prices are in cents, so the totals can be compared exactly.
 */
#include <algorithm>

#include "Classes/Shop/ShopCartCell.h"
#include "Classes/Shop/TempOrderListView.h"
#include "Platform/UIKit/Keyboard.h"
#include "tests/Classes/Shop/ShopTestBase.h"

namespace {

using platform_server::Fault;

class ShopCartListViewTest : public ShopTestBase {
protected:
    // Hides the cellAt<Cell>(table, path) form used in OrderListViewTest. The cell is looked up at
    // every call, so a check reads the one now in the row and not one kept from before a reload.
    // It gives null if the row has no ShopCartCell.
    std::shared_ptr<ShopCartCell> cellAt(const std::shared_ptr<ShopCartListView>& cart, int row) {
        return std::dynamic_pointer_cast<ShopCartCell>(cart->tableView()->cellForRowAtIndexPath({0, row}));
    }
    // The tests use these tags: 118 minus, 119 plus, 129 remove and 139 open the product. A
    // missing cell gives null instead of a crash.
    std::shared_ptr<CustomButton> button(const std::shared_ptr<ShopCartListView>& cart, int row, int tag) {
        auto cell = cellAt(cart, row);
        return cell ? std::dynamic_pointer_cast<CustomButton>(cell->contentView()->viewWithTag(tag))
                    : nullptr;
    }
    // A failed ASSERT leaves only this helper, which must return void for it; the calling test
    // runs on and fails at its next check.
    void plus(const std::shared_ptr<ShopCartListView>& cart, int row) {
        ASSERT_TRUE(tapView(button(cart, row, 119)));
    }
    void minus(const std::shared_ptr<ShopCartListView>& cart, int row) {
        ASSERT_TRUE(tapView(button(cart, row, 118)));
    }
    // Replaces the whole text at once. The quantity is taken over when the field gives up first
    // responder, so that step must follow setText. Callers turn on edit mode first.
    void typeNumber(const std::shared_ptr<ShopCartListView>& cart, int row, const std::string& text) {
        auto field = cellAt(cart, row)->numberField();
        ASSERT_TRUE(field->becomeFirstResponder());
        field->setText(text);
        field->resignFirstResponder();
        loop().drain();
    }
    // Ordered by id, so the numbers come in the order in which fillCart was given the rows.
    std::vector<long long> savedNumbers() {
        std::vector<long long> numbers;
        for (const auto& row : query("SELECT number FROM shopping_cart WHERE memberId = 31 ORDER BY id"))
            numbers.push_back(row["number"].get<long long>());
        return numbers;
    }
};

TEST_F(ShopCartListViewTest, TotalsAreExactToTheCentThroughEveryChange) {
    fillCart({{4001, 3, 10}, {4002, 7, 1999}, {4003, 1, 250}});
    auto cart = openCart();
    ASSERT_EQ(cart->totalArray().size(), 3u);
    // 3 x 0.10 + 7 x 19.99 + 1 x 2.50 = 0.30 + 139.93 + 2.50 = 142.73, for 3 + 7 + 1 = 11 pieces.
    EXPECT_EQ(cart->totalsLabel()->text(), "共计11件商品 总额142.73元");
    EXPECT_EQ(cellAt(cart, 1)->subtotalLabel()->text(), "139.93");
    EXPECT_FALSE(cart->bottomBar()->isHidden());
    EXPECT_TRUE(cart->emptyView()->isHidden());

    ASSERT_TRUE(tapView(cart->editButton()));
    ASSERT_TRUE(cart->isEditing());
    struct Step {
        const char* name;
        std::function<void()> act;
        std::string totals;
        std::string firstSubtotal;
    };
    // Each step starts from the quantity the one before it left, so their order matters. Rows two
    // and three stay at 8 pieces and 142.43. Typing 10 gives 18 pieces and 143.43, an empty field
    // counts as 0 and leaves just the 8 pieces, and minus does not go below 0.
    const std::vector<Step> steps = {
        {"plus on 0.10 x 3", [&] { plus(cart, 0); }, "共计12件商品 总额142.83元", "0.40"},
        {"minus back", [&] { minus(cart, 0); }, "共计11件商品 总额142.73元", "0.30"},
        {"typed 10", [&] { typeNumber(cart, 0, "10"); }, "共计18件商品 总额143.43元", "1.00"},
        {"typed nothing", [&] { typeNumber(cart, 0, ""); }, "共计8件商品 总额142.43元", "0.00"},
        {"minus at 0 changes nothing", [&] { minus(cart, 0); }, "共计8件商品 总额142.43元", "0.00"},
        {"plus from 0", [&] { plus(cart, 0); }, "共计9件商品 总额142.53元", "0.10"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(cart->totalsLabel()->text(), step.totals);
        EXPECT_EQ(cellAt(cart, 0)->subtotalLabel()->text(), step.firstSubtotal);
    }
    // Leaving edit mode saves every quantity.
    ASSERT_TRUE(tapView(cart->editButton()));
    EXPECT_TRUE(shows("保存商品数量成功！"));
    // The last step brought the first row from 0 to 1; the other two were never touched.
    EXPECT_EQ(savedNumbers(), (std::vector<long long>{1, 7, 1}));
}

// A row holds 0 to 999 pieces, as the platform keeps them: a larger number from the platform or
// the keyboard is held to 999, and plus at 999 does nothing, so the saved quantities are accepted.
TEST_F(ShopCartListViewTest, QuantitiesAreHeldWithinWhatThePlatformKeeps) {
    fillCart({{4001, 998, 100}, {4002, 1, 100}, {4003, 1, 100}});
    // The stock is set well above 999, so it is not the stock that limits the quantities here.
    sql("UPDATE products SET productSum = 5000");
    // Written straight to the table, past the screen's own limits: one number too large even for
    // 32 bits and, in the next statement, one below zero. Loading must bring them to 999 and 0.
    sql("UPDATE shopping_cart SET number = 99999999999 WHERE productId = 4002");
    sql("UPDATE shopping_cart SET number = -5 WHERE productId = 4003");
    auto cart = openCart();
    ASSERT_EQ(cart->totalArray().size(), 3u);
    EXPECT_EQ(cart->totalArray()[1]["number"].description(), "999");
    EXPECT_EQ(cart->totalArray()[2]["number"].description(), "0");

    ASSERT_TRUE(tapView(cart->editButton()));
    // The first plus goes from 998 to 999 and the second must change nothing.
    plus(cart, 0);
    plus(cart, 0);
    EXPECT_EQ(cart->totalArray()[0]["number"].description(), "999");
    EXPECT_EQ(cellAt(cart, 0)->numberField()->text(), "999");
    typeNumber(cart, 2, "5000");
    EXPECT_EQ(cart->totalArray()[2]["number"].description(), "999");
    // The field is checked besides the array: the typed 5000 must not stay on screen while 999 is
    // what gets saved.
    EXPECT_EQ(cellAt(cart, 2)->numberField()->text(), "999");

    ASSERT_TRUE(tapView(cart->editButton()));
    EXPECT_TRUE(shows("保存商品数量成功！"));
    EXPECT_EQ(savedNumbers(), (std::vector<long long>{999, 999, 999}));
}

TEST_F(ShopCartListViewTest, TheQuantityKeyboardCarriesABarWhoseDoneEndsTheEdit) {
    fillCart({{4001, 3, 10}, {4002, 7, 1999}});
    auto cart = openCart();
    ASSERT_TRUE(tapView(cart->editButton()));
    auto field = cellAt(cart, 0)->numberField();
    ASSERT_TRUE(tapView(field));
    ASSERT_TRUE(field->isFirstResponder());
    auto bar = field->inputAccessoryView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->superview(), window) << "shown over the keyboard";
    // The bar sits right on top of the keyboard: 568 - 216 - 44 = 308 from the top of the window.
    EXPECT_EQ(bar->frame(), (ui::Rect{0, 568 - 216 - 44, 320, 44}));
    advance(ui::Keyboard::kAnimationDuration);  // the bar has slid up with the keyboard
    // Its only button is "完成" at the right, in the system's blue.
    ASSERT_EQ(bar->subviews().size(), 1u);
    auto done = std::dynamic_pointer_cast<ui::Button>(bar->subviews().front());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), "完成");
    EXPECT_GT(done->frame().minX(), 320 - 70);
    EXPECT_EQ(done->titleColor(ui::ControlStateNormal), ui::Color::rgba(0, 122.0 / 255, 1));

    // Typing replaces the selection, so the field ends as 5; with only a cursor the old 3 would
    // remain beside it.
    field->setSelectedRange({0, 1});  // the "3"
    ui::EventInjector(window).typeText("5");
    ASSERT_TRUE(tapView(done));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(cart->totalArray()[0]["number"].description(), "5") << "the typed quantity is kept";
    // The bar stays in the window while it slides out, so its superview is checked only after the
    // animation's time has passed.
    advance(ui::Keyboard::kAnimationDuration);
    EXPECT_FALSE(bar->superview()) << "the bar went with the keyboard";
}

TEST_F(ShopCartListViewTest, TheTableMovesWithTheKeyboardInItsDurationAndCurve) {
    fillCart({{4001, 1, 10}, {4002, 1, 20}, {4003, 1, 30}});
    auto cart = openCart();
    ASSERT_TRUE(tapView(cart->editButton()));
    auto field = cellAt(cart, 2)->numberField();
    // Counts the animations recorded since the last clear that match the keyboard in both duration
    // and curve. The count adds up: 1 after the keyboard shows and 2 after it hides.
    const auto keyboardMoves = [] {
        return std::count_if(ui::View::recordedAnimations().begin(), ui::View::recordedAnimations().end(),
                             [](const ui::AnimationRecord& r) {
                                 return r.duration == ui::Keyboard::kAnimationDuration &&
                                        static_cast<int>(r.curve) == ui::Keyboard::kAnimationCurve;
                             });
    };
    // Cleared after the switch to edit mode, so animations of that switch are not counted.
    ui::View::clearRecordedAnimations();
    ASSERT_TRUE(tapView(field));
    EXPECT_GT(cart->tableView()->contentOffset().y, 0)
        << "the third row's field would lie under the keyboard";
    EXPECT_EQ(keyboardMoves(), 1);
    field->resignFirstResponder();
    settle();
    EXPECT_EQ(cart->tableView()->contentOffset().y, 0);
    EXPECT_EQ(keyboardMoves(), 2);
}

TEST_F(ShopCartListViewTest, OffShelfRowsCountForNothingAndDoNotOpen) {
    fillCart({{4001, 2, 1000}, {4002, 1, 500}});
    sql("UPDATE products SET onSale = 0 WHERE id = 4002");
    std::vector<std::string> opened;
    // Puts a plain controller in place of the product screen and notes the id it is opened with,
    // so the test can tell which rows opened without loading a product.
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>(const std::string&,
                                                                     std::shared_ptr<DynamicProductCellInfo>)>
        detail(screens::products::detail,
               [&](const std::string& id, std::shared_ptr<DynamicProductCellInfo>) {
                   opened.push_back(id);
                   return std::make_shared<ui::ViewController>();
               });
    auto cart = openCart();
    ASSERT_TRUE(tapView(button(cart, 1, 139)));
    EXPECT_TRUE(shows("此商品已经下架！"));
    EXPECT_TRUE(opened.empty());
    nav->popToViewController(cart, false);
    ASSERT_TRUE(tapView(button(cart, 0, 139)));
    EXPECT_EQ(opened, (std::vector<std::string>{"4001"}));
    // The product screen has to go before the cart's order button can be tapped.
    nav->popToViewController(cart, false);
    loop().drain();
    settle();

    // The order takes the row on sale only.
    ASSERT_TRUE(tapView(cart->orderButton()));
    ASSERT_TRUE(top<TempOrderListView>());
    const auto sent = requestsOf("saveShoppingOrder");
    ASSERT_EQ(sent.size(), 1u);
    const auto rowIds = query("SELECT id FROM shopping_cart WHERE memberId = 31 ORDER BY id");
    // Both rows have a quantity, so only being off the shelf keeps the second id out.
    EXPECT_EQ(sent[0]["ids"], std::to_string(rowIds[0]["id"].get<long long>()));
}

// A load shows the platform's totals of the whole cart, the off-shelf row included; a quantity changed
// here shows the screen's own sum of the rows on sale, until the next load.
TEST_F(ShopCartListViewTest, ALoadShowsThePlatformsTotalsAndAnEditTheScreensOwnSum) {
    fillCart({{4001, 2, 1000}, {4002, 1, 500}});
    sql("UPDATE products SET onSale = 0 WHERE id = 4002");
    auto cart = openCart();
    // 2 x 10.00 + 1 x 5.00 = 25.00 for three pieces, with the off-shelf row counted.
    EXPECT_EQ(cart->totalsLabel()->text(), "共计3件商品 总额25.00元");

    ASSERT_TRUE(tapView(cart->editButton()));
    plus(cart, 0);
    // Again three pieces, but now all of the first row: 3 x 10.00 = 30.00. The number alone would
    // not show the difference; the amount does.
    EXPECT_EQ(cart->totalsLabel()->text(), "共计3件商品 总额30.00元");
    ASSERT_TRUE(tapView(cart->editButton()));
    ASSERT_TRUE(shows("保存商品数量成功！"));

    cart->refreshData();
    loop().drain();
    settle();
    // The saved 3 pieces and the off-shelf one make 4, and 30.00 + 5.00 = 35.00. The edit had to
    // be saved first, or the load would bring back the old quantity.
    EXPECT_EQ(cart->totalsLabel()->text(), "共计4件商品 总额35.00元");
    EXPECT_EQ(cart->dataDict()["totalNumber"].description(), "4");
}

TEST_F(ShopCartListViewTest, RowsAreRemovedAfterTheQuestionOrBySwipe) {
    fillCart({{4001, 1, 100}, {4002, 1, 200}, {4003, 1, 300}});
    auto cart = openCart();
    ASSERT_TRUE(tapView(cart->editButton()));
    ASSERT_TRUE(tapView(button(cart, 0, 129)));
    EXPECT_EQ(alertMessage(), "是否从购物车中移除该商品？");
    // A refusal must leave all rows; the same button is then tapped again to accept.
    answerAlert("否");
    EXPECT_EQ(cart->totalArray().size(), 3u);
    ASSERT_TRUE(tapView(button(cart, 0, 129)));
    answerAlert("是");
    EXPECT_TRUE(shows("删除购物车物品成功！"));
    ASSERT_EQ(cart->totalArray().size(), 2u);
    EXPECT_EQ(cart->totalArray()[0]["productId"].description(), "4002");

    // Row 1 is now product 4003, since 4001 is gone. The swipe removes it without a question, so
    // no alert is answered here.
    cart->tableView()->deleteRowBySwipe({0, 1});
    loop().drain();
    settle();
    ASSERT_EQ(cart->totalArray().size(), 1u);
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM shopping_cart WHERE memberId = 31")[0]["n"], 1);
}

TEST_F(ShopCartListViewTest, AnEmptyCartShowsItsEmptyView) {
    fillCart({});
    auto cart = openCart();
    EXPECT_FALSE(cart->emptyView()->isHidden());
    EXPECT_TRUE(cart->bottomBar()->isHidden());
    // With no rows there is nothing to edit or order, so the button is hidden along with the
    // bottom bar.
    EXPECT_TRUE(cart->editButton()->isHidden());
    EXPECT_TRUE(shows("   购物车还是空的，去逛逛吧！"));
}

TEST_F(ShopCartListViewTest, AnOrderIsStartedOnceAndOpensTheConfirmation) {
    // The middle row has quantity 0 and so counts as not chosen.
    fillCart({{4001, 2, 1000}, {4061, 0, 500}, {4002, 1, 250}});
    auto cart = openCart();
    ASSERT_TRUE(tapView(cart->orderButton()));
    auto confirmation = top<TempOrderListView>();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->shopCartListView(), cart);
    EXPECT_EQ(requestsOf("updateBatchShoppingNumber").size(), 1u);
    const auto sent = requestsOf("saveShoppingOrder");
    ASSERT_EQ(sent.size(), 1u);
    const auto ids = query("SELECT id FROM shopping_cart WHERE memberId = 31 ORDER BY id");
    // Rows one and three only, joined by a comma in cart order.
    EXPECT_EQ(sent[0]["ids"], std::to_string(ids[0]["id"].get<long long>()) + "," +
                                  std::to_string(ids[2]["id"].get<long long>()));
    // The quantities of all rows are saved before the order, also the 0 of the row that is not
    // ordered.
    EXPECT_EQ(requestsOf("updateBatchShoppingNumber")[0]["carts"][1]["number"], "0");
}

TEST_F(ShopCartListViewTest, ASecondTapWhileTheOrderChainRunsStartsNothing) {
    fillCart({{4001, 1, 1000}});
    auto cart = openCart();
    // Holds back the reply to the first request of the chain, so the cart is still committing when
    // the second tap comes.
    server.setFault("business.ws", "updateBatchShoppingNumber", {Fault::Kind::Hold, 0});
    // The event is injected directly and the loop only drained, so the chain is seen while it
    // waits for the held reply.
    ASSERT_TRUE(ui::EventInjector(window).tapView(cart->orderButton()));
    loop().drain();
    EXPECT_TRUE(cart->isCommitting());
    ui::EventInjector(window).tapView(cart->orderButton());
    loop().drain();
    server.releaseHeld();
    settle();
    EXPECT_EQ(requestsOf("updateBatchShoppingNumber").size(), 1u);
    EXPECT_EQ(requestsOf("saveShoppingOrder").size(), 1u);
    // The flag has to be cleared at the end of the chain, or the cart could not be ordered again.
    EXPECT_FALSE(cart->isCommitting());
}

TEST_F(ShopCartListViewTest, RefusalsAndNetworkFailuresShowTheirMessagesAndLoseNothing) {
    struct Case {
        const char* name;
        std::vector<CartRow> rows;
        std::function<void()> prepare;
        // A function and not a string, because the stock message contains a title that is read
        // from the database when it is checked.
        std::function<std::string()> message;
    };
    auto text = [](std::string t) { return [t] { return t; }; };
    const std::vector<Case> cases = {
        {"nothing chosen", {{4001, 0, 100}}, [] {}, text("没有选择任何商品！")},
        {"more than the stock",
         {{4001, 2, 100}},
         [&] { sql("UPDATE products SET productSum = 1 WHERE id = 4001"); },
         [&] {
             // Two pieces are wanted and one is in stock; the message names the product.
             return query("SELECT title FROM products WHERE id = 4001")[0]["title"].get<std::string>() +
                    " 库存不足";
         }},
        {"quantities cannot be saved",
         {{4001, 1, 100}},
         [&] {
             server.setFault("business.ws", "updateBatchShoppingNumber", {Fault::Kind::Drop, 0});
         },
         text("网络连接失败！")},
        {"orders cannot be made",
         {{4001, 1, 100}},
         [&] {
             // Here the quantities are saved and only the second request fails, so the cart must
             // survive a chain that stops halfway.
             server.setFault("business.ws", "saveShoppingOrder", {Fault::Kind::Http500, 0});
         },
         text("网络连接失败！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the cart's rows, so each case starts with just its own.
        fillCart(c.rows);
        auto cart = openCart();
        // Runs after the cart has loaded, so the fault or the lower stock meets the order and not
        // the load.
        c.prepare();
        ASSERT_TRUE(tapView(cart->orderButton()));
        EXPECT_TRUE(shows(c.message()));
        EXPECT_EQ(top<ShopCartListView>(), cart) << "no confirmation opens";
        EXPECT_EQ(cart->totalArray().size(), c.rows.size());
        // Counted in the table as well as on the screen, since a failed order must not take rows
        // from either.
        EXPECT_EQ(query("SELECT COUNT(*) AS n FROM shopping_cart WHERE memberId = 31")[0]["n"],
                  c.rows.size());
        // A fault stays set until it is cleared and would otherwise spoil the next case.
        server.clearFaults();
        clearToasts();
        nav->popToRootViewController(false);
        loop().drain();
    }
}

TEST_F(ShopCartListViewTest, DoneOfTheOrderResultReturnsToTheScreenThatOpenedTheCart) {
    auto cart = openCart();
    // Two plain controllers take the place of the screens that lie above the cart once an order is
    // made.
    push(std::make_shared<ui::ViewController>());
    push(std::make_shared<ui::ViewController>());
    cart->TempOrderResultViewDoneBtn();
    loop().drain();
    // The cart goes as well: the stack returns to page, below the cart, and not just to the cart
    // itself.
    EXPECT_EQ(nav->topViewController(), page);
}

}  // namespace
