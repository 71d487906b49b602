/*
 * Drives a member's cart, checkout, orders and payment over HTTP and then reads the database to
 * see what the calls changed. The path runs from cart rows to temporary orders, one for each
 * seller (saveShoppingOrder, tempOrders), and on to placed orders (commitOrder), which are then
 * paid, received, cancelled or deleted. Cart and order calls go to the SOAP service, while
 * signing, confirming and deleting are plain JSON actions. Every test gets a fresh server, so the
 * seed's ids and counts can be written out as expected values. Within a test the steps share one
 * database, and their order often matters.
 */
#include <functional>
#include <future>

#include <gtest/gtest.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// The member's side of the shop on a fresh server. Seed: member 31 of app 100001 has cart rows for
// products 4004 (teas, seller 301: online and cash) and 4020, addresses 27 (default), 28 and 29,
// and orders 1101 to 1112; member 21 is another member of the app. Teaware (4061-4100) is sold by
// 302 (cash only), gifts (4101-4130) by 303 (online only).
class ShopCheckoutMethodsTest : public ServerFixture {
protected:
    // The assertion in the base SetUp returns only from that function, so the failure has to be
    // checked here before the database of a server that did not start is used. Row 990 belongs to
    // member 21, and tests use it as the row that member 31 may not touch.
    void SetUp() override {
        ServerFixture::SetUp();
        if (HasFatalFailure()) return;
        // A row of another member's cart.
        server.database().run(
            "INSERT INTO shopping_cart (id, appId, memberId, productId, number) VALUES (990, 100001, 21, "
            "4001, 1)");
    }

    // Hides the fixture's call and fills in the app and member only where the test gave none, so a
    // test can act as someone else by passing memberId. The request is taken by value, which
    // leaves the caller's JSON unchanged.
    json call(const std::string& method, json request) {
        if (!request.contains("appId")) request["appId"] = "100001";
        if (!request.contains("memberId")) request["memberId"] = "31";
        return ServerFixture::call("business.ws", method, request);
    }

    // Posts JSON without a SOAP envelope. The expectation is not fatal because the function
    // returns a value. With no response it gives null, and text that is not JSON gives a discarded
    // value instead of an exception.
    json action(const std::string& name, const std::string& orderId, const std::string& memberId = "31") {
        auto res = client->Post(
            "/" + name, json{{"appId", "100001"}, {"memberId", memberId}, {"orderId", orderId}}.dump(2),
            "application/json;encoding=utf-8");
        EXPECT_TRUE(res && res->status == 200);
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    // Reads the tables directly, so a test compares what was stored and not only what a reply
    // claims. Rows come back as an array of objects keyed by column name.
    json sql(const std::string& statement, const std::vector<json>& params = {}) {
        return server.database().query(statement, params);
    }
    // Gives the id of member 31's cart row for a product, or 0 when there is none, so tests also
    // use it to see whether a row is gone.
    long long cartRow(long long productId) {
        auto rows = sql("SELECT id FROM shopping_cart WHERE memberId = 31 AND productId = ?", {productId});
        return rows.empty() ? 0 : rows[0]["id"].get<long long>();
    }
    // Inserts directly, past the service's checks, which makes states such as a row of 0 pieces
    // possible. It does not add to an existing row: tests that use a product the seed already put
    // in the cart empty the cart first, or there would be two rows for it.
    void putInCart(long long productId, long long number) {
        server.database().run(
            "INSERT INTO shopping_cart (appId, memberId, productId, number) VALUES (100001, 31, ?, ?)",
            {productId, number});
    }
    // Takes the first row unchecked, so the order must exist.
    long long status(long long id) {
        return sql("SELECT status FROM shop_orders WHERE id = ?", {id})[0]["status"].get<long long>();
    }
    // Joins the cart row ids with commas in the order of the products given. The arguments are
    // product ids, while the service expects row ids.
    std::string idsOf(std::initializer_list<long long> productIds) {
        std::string ids;
        for (long long p : productIds) ids += (ids.empty() ? "" : ",") + std::to_string(cartRow(p));
        return ids;
    }
};

TEST_F(ShopCheckoutMethodsTest, CartTotalsAreExactToTheCent) {
    // The seeded rows would add to the totals, so the cart is emptied first. The stock of 50
    // leaves room for both quantities.
    server.database().run("DELETE FROM shopping_cart WHERE memberId = 31");
    server.database().run("UPDATE products SET priceCents = 10, productSum = 50 WHERE id = 4001");
    server.database().run("UPDATE products SET priceCents = 1999, productSum = 50 WHERE id = 4002");
    putInCart(4001, 3);
    putInCart(4002, 7);
    const json cart = call("myShoppingCare", {{"pageSize", "1000"}, {"currPage", "1"}});
    EXPECT_EQ(cart["totalNumber"], 10);
    // 3 pieces at 10 cents are 30 and 7 at 1999 are 13993, together 14023 cents or "140.23". A sum
    // in binary fractions could drift, since 0.10 has no exact form there. The price of 10 cents
    // also shows that the trailing zero is kept.
    EXPECT_EQ(cart["totalPrice"], "140.23");
    EXPECT_EQ(cart["item"][0]["price"], "0.10");
}

TEST_F(ShopCheckoutMethodsTest, QuantitiesAreSavedAllOrNone) {
    const long long first = cartRow(4004), second = cartRow(4020);
    const long long stock = sql("SELECT productSum FROM products WHERE id = 4020")[0]["productSum"];
    struct Case {
        const char* name;
        json carts;
        bool saved;
    };
    // In the three middle cases that pair or replace rows, a refusal has to hold for the batch as
    // a whole: where the first row is valid, its new number (1 or 2) differs from the 5 saved by
    // the first case, so a partial save would show. The cases run in this order on one cart.
    const std::vector<Case> cases = {
        {"two rows, one of them 0",
         json::array({{{"id", first}, {"number", "5"}}, {{"id", second}, {"number", "0"}}}), true},
        {"more than the stock",
         json::array({{{"id", first}, {"number", "1"}}, {{"id", second}, {"number", stock + 1}}}), false},
        {"a row of another member",
         json::array({{{"id", first}, {"number", "2"}}, {{"id", 990}, {"number", "1"}}}), false},
        {"a negative number", json::array({{{"id", first}, {"number", "-1"}}}), false},
        {"no number", json::array({{{"id", first}}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because the first case changes the cart that the later ones
        // start from.
        const json before = sql("SELECT id, number FROM shopping_cart WHERE memberId = 31 ORDER BY id");
        const json reply = call("updateBatchShoppingNumber", {{"carts", c.carts}});
        EXPECT_EQ(reply["retFlag"], c.saved ? 1 : 0) << reply.dump();
        const json after = sql("SELECT id, number FROM shopping_cart WHERE memberId = 31 ORDER BY id");
        if (c.saved) {
            // Rows are ordered by id, so index 0 is the row of product 4004 and index 1 that of
            // 4020. A quantity of 0 is saved and the row stays in the cart.
            EXPECT_EQ(after[0]["number"], 5);
            EXPECT_EQ(after[1]["number"], 0);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(ShopCheckoutMethodsTest, ACartRowHoldsAtMost999PiecesOverSeveralAdds) {
    // A stock of 5000 is far above 999, so a refusal below can only come from the limit on the
    // row.
    server.database().run("UPDATE products SET productSum = 5000 WHERE id = 4005");
    auto add = [&](long long number) {
        return call("saveShopping", {{"productId", "4005"}, {"number", number}, {"note", ""}})["retFlag"];
    };
    // The first add fills the row to exactly 999. After that even one piece more, 1000 in total,
    // is refused, and the row is not topped up or cut to fit.
    EXPECT_EQ(add(999), 1);
    EXPECT_EQ(add(999), 0);
    EXPECT_EQ(add(1), 0);
    EXPECT_EQ(sql("SELECT number FROM shopping_cart WHERE memberId = 31 AND productId = 4005")[0]["number"],
              999);
}

TEST_F(ShopCheckoutMethodsTest, AddsAtOnceStayWithinTheStock) {
    // Fifty adds of one piece compete for a stock of 3. If the service read the quantity and wrote
    // it back in separate unguarded steps, several adds could pass on the same old number.
    server.database().run("UPDATE products SET productSum = 3 WHERE id = 4005");
    std::vector<std::future<void>> adds;
    for (int i = 0; i < 50; ++i)
        adds.push_back(std::async(std::launch::async, [&] {
            // Each thread has its own client, so the requests go out on separate connections and
            // can overlap on the server.
            httplib::Client http("127.0.0.1", server.port());
            const json request = {
                {"appId", "100001"}, {"memberId", "31"}, {"productId", "4005"}, {"number", 1}};
            http.Post("/business.ws", soapEnvelope("saveShopping", request.dump()),
                      "text/xml; charset=utf-8");
        }));
    // Waits for the threads before the table is read. Single replies are not checked: the stored
    // row shows how many adds were taken.
    for (auto& add : adds) add.get();
    const json rows = sql("SELECT number FROM shopping_cart WHERE memberId = 31 AND productId = 4005");
    // Adds that arrive together before a row exists must still end up in one row, not one each.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["number"], 3);
}

TEST_F(ShopCheckoutMethodsTest, DeleteTakesOnlyTheMembersOwnRow) {
    // The refusal alone would not prove much, so the count confirms that the other member's row is
    // still there.
    EXPECT_EQ(call("deleteShopping", {{"id", "990"}})["retFlag"], 0);
    EXPECT_EQ(sql("SELECT COUNT(*) AS n FROM shopping_cart WHERE id = 990")[0]["n"], 1);
    EXPECT_EQ(call("deleteShopping", {{"id", std::to_string(cartRow(4020))}})["retFlag"], 1);
    EXPECT_EQ(cartRow(4020), 0);
}

// Four cart rows from three sellers become three temporary orders: 4004 and 4020 share seller 301,
// while 4061 and 4101 stand alone. The expected positions are teas, teaware, gifts.
TEST_F(ShopCheckoutMethodsTest, TemporaryOrdersAreSplitBySellerWithTheirPayTypes) {
    putInCart(4061, 2);  // teaware: cash only
    putInCart(4101, 1);  // gifts: online only
    ASSERT_EQ(call("saveShoppingOrder", {{"ids", idsOf({4004, 4020, 4061, 4101})}, {"msg", ""}})["retFlag"],
              1);
    const json temp = call("tempOrders", {{"pageSize", "1000"}, {"currPage", "1"}, {"isNew", "1"}});
    ASSERT_EQ(temp["count"], 3);
    const json& teas = temp["item"][0];
    EXPECT_EQ(teas["orderItem"].size(), 2u);
    // The seed's 2 pieces of 4004 and 1 of 4020.
    EXPECT_EQ(teas["totalNumber"], 3);
    // isPayInline is the online choice and isPayMoney the cash one. Teas allow both, teaware lacks
    // the first and gifts lack the second.
    EXPECT_EQ(teas["isPayInline"], 1);
    EXPECT_EQ(teas["isPayMoney"], 1);
    EXPECT_EQ(temp["item"][1]["isPayInline"], 0);
    EXPECT_EQ(temp["item"][2]["isPayMoney"], 0);
    EXPECT_EQ(temp["contact"]["id"], 8101);
    EXPECT_EQ(temp["contact"]["address"], "浙江省杭州市西湖区龙井路18号");

    // A new choice replaces the temporary orders.
    ASSERT_EQ(call("saveShoppingOrder", {{"ids", idsOf({4061})}, {"msg", ""}})["retFlag"], 1);
    // If the new choice were added to the old one, the count would be above 1.
    EXPECT_EQ(call("tempOrders", {{"isNew", "1"}})["count"], 1);
}

TEST_F(ShopCheckoutMethodsTest, TemporaryOrdersRefuseRowsThatCannotBeOrdered) {
    // Both changes come before the cases are built, because idsOf looks up the row ids at that
    // moment.
    server.database().run("UPDATE products SET onSale = 0 WHERE id = 4020");
    putInCart(4061, 0);
    struct Case {
        const char* name;
        std::string ids;
    };
    // The first case pairs the off-shelf row with a good one: one bad row refuses the whole
    // choice.
    const std::vector<Case> cases = {{"an off-shelf row", idsOf({4004, 4020})},
                                     {"a row with no pieces", idsOf({4061})},
                                     {"another member's row", "990"},
                                     {"no ids", ""},
                                     {"junk", "4,x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call("saveShoppingOrder", {{"ids", c.ids}, {"msg", ""}})["retFlag"], 0);
    }
    // Also shows that the good row of the first case left no temporary order behind.
    EXPECT_EQ(call("tempOrders", {{"isNew", "1"}})["count"], 0);
}

TEST_F(ShopCheckoutMethodsTest, CommitPlacesOrdersTakesStockAndEmptiesTheCart) {
    putInCart(4061, 2);
    ASSERT_EQ(call("saveShoppingOrder", {{"ids", idsOf({4004, 4061})}, {"msg", ""}})["retFlag"], 1);
    const json temp = call("tempOrders", {{"isNew", "1"}});
    // Read before the commit, as the base for the check that exactly the 2 ordered pieces are
    // taken.
    const long long stock = sql("SELECT productSum FROM products WHERE id = 4004")[0]["productSum"];
    // The ids in carts are those of temporary orders, not of cart rows. Teas are ordered online
    // (type 1) and teaware for cash (type 0), one type sent as a number and the other as text, so
    // both forms have to work.
    const json reply =
        call("commitOrder",
             {{"ids", ""},
              {"contactId", "28"},
              {"carts", json::array({{{"id", temp["item"][0]["id"]}, {"msg", "下午送"}, {"type", 1}},
                                     {{"id", temp["item"][1]["id"]}, {"msg", ""}, {"type", "0"}}})}});
    ASSERT_EQ(reply["retFlag"], 1) << reply.dump();
    const std::string ids = reply["ids"];
    const json placed = call("orderList", {{"pageSize", "1000"}, {"currPage", "1"}, {"ids", ids}});
    ASSERT_EQ(placed["item"].size(), 2u);
    // The two orders are looked up by pay type, which works because each has a different one and
    // spares the test any assumption about the order of the list.
    std::map<long long, json> byType;
    for (const auto& o : placed["item"]) byType[o["type"].get<long long>()] = o;
    EXPECT_EQ(byType[1]["status"], 4) << "online orders wait for payment";
    EXPECT_EQ(byType[0]["status"], 0);
    EXPECT_EQ(byType[1]["totalNumber"], 2);
    const json order = sql("SELECT * FROM shop_orders WHERE id = ?", {byType[1]["id"]})[0];
    EXPECT_EQ(order["msg"], "下午送");
    // The order row holds the text of the chosen address, here contact 28 and not the default one.
    EXPECT_EQ(order["address"], "上海市浦东新区世纪大道100号");
    EXPECT_EQ(sql("SELECT productSum FROM products WHERE id = 4004")[0]["productSum"], stock - 2);
    EXPECT_EQ(cartRow(4004), 0);
    EXPECT_EQ(cartRow(4061), 0);
    EXPECT_NE(cartRow(4020), 0) << "rows not ordered stay in the cart";
    EXPECT_EQ(call("tempOrders", {{"isNew", "1"}})["count"], 0);
}

TEST_F(ShopCheckoutMethodsTest, ACancelledOrderPutsItsStockBackOnce) {
    // Returns stock and sold count together, so comparing two results checks that a cancellation
    // undoes both.
    auto stockOf = [&](long long productId) {
        return sql("SELECT productSum, soldCount FROM products WHERE id = ?", {productId})[0];
    };
    struct Case {
        const char* name;
        std::function<json(long long order)> cancel;
    };
    // Both ways to cancel must have the same effect. The second sends memberId 7, which replaces
    // the default 31, along with the seller's group and the status -1.
    const std::vector<Case> cases = {
        {"by the member",
         [&](long long order) {
             return call("cancelOrder", {{"id", order}, {"reason", "不要了"}});
         }},
        {"by the app's owner",
         [&](long long order) {
             return call(
                 "handleOrder",
                 {{"id", order}, {"memberId", "7"}, {"groupId", "301"}, {"status", "-1"}, {"reason", ""}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from an empty cart, so that putInCart makes the only row for 4004 and
        // the commit places a single order.
        server.database().run("DELETE FROM shopping_cart WHERE memberId = 31");
        putInCart(4004, 3);
        ASSERT_EQ(call("saveShoppingOrder", {{"ids", idsOf({4004})}, {"msg", ""}})["retFlag"], 1);
        // Taken just before the commit, so the difference below is the commit's own doing.
        const json before = stockOf(4004);
        const json placed = call(
            "commitOrder",
            {{"ids", ""},
             {"contactId", "27"},
             {"carts",
              json::array({{{"id", call("tempOrders", {{"isNew", "1"}})["item"][0]["id"]}, {"type", 0}}})}});
        ASSERT_EQ(placed["retFlag"], 1) << placed.dump();
        // With one order placed, ids holds a single number and can be parsed as a whole.
        const long long order = std::stoll(placed["ids"].get<std::string>());
        EXPECT_EQ(stockOf(4004)["productSum"], before["productSum"].get<long long>() - 3);

        EXPECT_EQ(c.cancel(order)["retFlag"], 1);
        EXPECT_EQ(status(order), -1);
        EXPECT_EQ(stockOf(4004), before);
        // The second cancellation has to be refused and change nothing. Otherwise repeating the
        // call would raise the stock by 3 each time.
        EXPECT_EQ(c.cancel(order)["retFlag"], 0) << "cancelled once";
        EXPECT_EQ(stockOf(4004), before);
    }
}

TEST_F(ShopCheckoutMethodsTest, CommitRefusesAndPlacesNothing) {
    putInCart(4061, 1);
    ASSERT_EQ(call("saveShoppingOrder", {{"ids", idsOf({4004, 4061})}, {"msg", ""}})["retFlag"], 1);
    const json temp = call("tempOrders", {{"isNew", "1"}});
    // Index 0 holds the teas order and index 1 the teaware order, which takes cash only.
    const json teas = temp["item"][0]["id"], teaware = temp["item"][1]["id"];
    server.database().run(
        "INSERT INTO member_contacts (id, appId, memberId, name, phone, areaId, address1, address2) VALUES "
        "(8199, "
        "100001, "
        "21, '别人', '1', '330106', '浙江省杭州市西湖区', '一号')");
    struct Case {
        const char* name;
        std::string contactId;
        json carts;
        std::string outIds;
    };
    // Each case breaks one rule and keeps the rest valid, so the refusal can be put down to that
    // rule. They share the same two temporary orders, which a refused commit must leave in place.
    const std::vector<Case> cases = {
        {"no address", "0", json::array({{{"id", teas}, {"type", 1}}}), ""},
        {"another member's address", "8199", json::array({{{"id", teas}, {"type", 1}}}), ""},
        {"a pay type the seller does not take", "27", json::array({{{"id", teaware}, {"type", 1}}}), ""},
        {"no pay type", "27", json::array({{{"id", teaware}, {"msg", ""}}}), ""},
        {"a temporary order of nobody", "27", json::array({{{"id", 99999}, {"type", 0}}}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json reply = call("commitOrder", {{"ids", ""}, {"contactId", c.contactId}, {"carts", c.carts}});
        EXPECT_EQ(reply["retFlag"], 0);
        EXPECT_FALSE(reply["retMsg"].get<std::string>().empty());
    }
    // Stock runs short: the product is named, nothing is placed.
    server.database().run("UPDATE products SET productSum = 1 WHERE id = 4004");
    const json reply =
        call("commitOrder",
             {{"ids", ""},
              {"contactId", "27"},
              {"carts", json::array({{{"id", teas}, {"type", 0}}, {{"id", teaware}, {"type", 0}}})}});
    EXPECT_EQ(reply["retFlag"], 0);
    EXPECT_EQ(reply["outIds"], "4004");
    // 12 is the seed's own count, orders 1101 to 1112. The temporary orders are still there as
    // well, so the member can change the choice and commit again.
    EXPECT_EQ(sql("SELECT COUNT(*) AS n FROM shop_orders WHERE memberId = 31")[0]["n"], 12);
    EXPECT_EQ(call("tempOrders", {{"isNew", "1"}})["count"], 2);
}

TEST_F(ShopCheckoutMethodsTest, OrderListPagesTheMembersOwnOrders) {
    const json first = call("orderList", {{"pageSize", "10"}, {"currPage", "1"}, {"isNew", "1"}});
    // count is the total over all pages and not the size of this one: 12 orders make a page of 10
    // and a page of 2. The newest order, 1112, comes first.
    EXPECT_EQ(first["count"], 12);
    ASSERT_EQ(first["item"].size(), 10u);
    EXPECT_EQ(first["item"][0]["id"], 1112);
    EXPECT_EQ(first["item"][0]["orderItem"].size(), 3u);
    EXPECT_EQ(call("orderList", {{"pageSize", "10"}, {"currPage", "2"}})["item"].size(), 2u);
    EXPECT_EQ(call("orderList", {{"memberId", "21"}, {"pageSize", "10"}, {"currPage", "1"}})["count"], 6)
        << "member 21's orders of the seed";
    EXPECT_EQ(call("orderList", {{"ids", "1001,1112"}, {"pageSize", "1000"}})["count"], 1)
        << "another member's order is not listed";
}

TEST_F(ShopCheckoutMethodsTest, CancelAndReceiptFollowTheOrdersState) {
    struct Case {
        const char* name;
        std::string method;
        json request;
        bool done;
        long long order;
        long long statusAfter;
    };
    // The statuses seen here are 4 unpaid, 2 shipped, 3 completed and -1 cancelled. The cases
    // share one database, so their order counts: the wrong group must be tried on 1111 before the
    // right one moves it from 2 to 3. A receipt without a group is accepted, while a wrong group
    // is not.
    const std::vector<Case> cases = {
        {"cancel an unpaid order", "cancelOrder", {{"id", "1112"}, {"reason", "不想要了"}}, true, 1112, -1},
        {"cancel a shipped order", "cancelOrder", {{"id", "1111"}, {"reason", ""}}, false, 1111, 2},
        {"cancel a completed order", "cancelOrder", {{"id", "1108"}, {"reason", ""}}, false, 1108, 3},
        {"cancel another member's order", "cancelOrder", {{"id", "1001"}, {"reason", ""}}, false, 1001, 0},
        {"receipt of a shipped order, wrong group",
         "receipt",
         {{"id", "1111"}, {"groupId", "301"}},
         false,
         1111,
         2},
        {"receipt of a shipped order", "receipt", {{"id", "1111"}, {"groupId", "303"}}, true, 1111, 3},
        {"receipt without a group", "receipt", {{"id", "1107"}}, true, 1107, 3},
        {"receipt of an unpaid order", "receipt", {{"id", "1109"}}, false, 1109, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(c.method, c.request)["retFlag"], c.done ? 1 : 0);
        // Checked for refusals too, where the status has to be what it was before the call.
        EXPECT_EQ(status(c.order), c.statusAfter);
    }
    EXPECT_EQ(sql("SELECT reason FROM shop_orders WHERE id = 1112")[0]["reason"], "不想要了");
}

TEST_F(ShopCheckoutMethodsTest, PaymentIsSignedByThePlatformAndConfirmedOnlyForWhatItSigned) {
    // Signing is refused for a cash order, a paid one and another member's. Order 1008 is asked
    // for as member 22, so that the refusal does not come from the member.
    EXPECT_EQ(action("apliay_sign.action", "1008", "22")["retFlag"], 0) << "a cash order";
    EXPECT_EQ(action("apliay_sign.action", "1108")["retFlag"], 0) << "already paid";
    EXPECT_EQ(action("apliay_sign.action", "1112", "21")["retFlag"], 0) << "another member's order";
    // Tried before any signing: a confirmation needs an earlier signature for the order, and
    // without one the status stays at 4.
    EXPECT_EQ(action("apliay_order.action", "1112")["retFlag"], 0) << "not signed";
    EXPECT_EQ(status(1112), 4);

    const json signedReply = action("apliay_sign.action", "1112");
    ASSERT_EQ(signedReply["retFlag"], 1);
    const std::string text = signedReply["sign"];
    EXPECT_NE(text.find("out_trade_no=\"202612160112\""), std::string::npos) << text;
    EXPECT_NE(text.find("&sign=\""), std::string::npos);
    EXPECT_NE(text.find("total_fee=\""), std::string::npos);
    // The signed text goes to the client, so it may carry the signature but not the key behind it.
    EXPECT_EQ(text.find("c7a1f0e95b2d4c8e9a3b6d1f0e2c4a8b"), std::string::npos) << "the key never leaves";

    // By now the order is signed, so this refusal rests on the member alone. The same call by
    // member 31 then succeeds and moves the status from 4 to 1.
    EXPECT_EQ(action("apliay_order.action", "1112", "21")["retFlag"], 0) << "another member confirms";
    EXPECT_EQ(status(1112), 4);
    EXPECT_EQ(action("apliay_order.action", "1112")["retFlag"], 1);
    EXPECT_EQ(status(1112), 1);
    EXPECT_EQ(action("apliay_order.action", "1112")["retFlag"], 0) << "paid once";
}

TEST_F(ShopCheckoutMethodsTest, NothingIsSignedWithoutThePlatformsPaymentSettings) {
    // Three settings, each once emptied and once deleted, make six rounds. Only one setting is
    // missing at a time, which shows that each is required by itself.
    for (const char* name : {"partner", "seller", "signKey"}) {
        for (bool removed : {false, true}) {
            SCOPED_TRACE(std::string(name) + (removed ? " missing" : " empty"));
            const json kept = sql("SELECT value FROM payment_settings WHERE name = ?", {name})[0]["value"];
            server.database().run(removed ? "DELETE FROM payment_settings WHERE name = ?"
                                          : "UPDATE payment_settings SET value = '' WHERE name = ?",
                                  {name});
            const json reply = action("apliay_sign.action", "1112");
            EXPECT_EQ(reply["retFlag"], 0);
            EXPECT_FALSE(reply["retMsg"].get<std::string>().empty());
            EXPECT_FALSE(reply.contains("sign"));
            // A refused signing must leave no record of a signature for the order.
            EXPECT_TRUE(sql("SELECT orderId FROM payment_signs WHERE orderId = 1112").empty());
            // Puts the setting back for the next round. The statement serves both cases: it
            // inserts the deleted row or replaces the emptied one.
            server.database().run("INSERT OR REPLACE INTO payment_settings (name, value) VALUES (?, ?)",
                                  {name, kept});
        }
    }
    EXPECT_EQ(action("apliay_sign.action", "1112")["retFlag"], 1) << "signed again once set";
}

TEST_F(ShopCheckoutMethodsTest, ADeletedOrdersTradeNumberIsNeverGivenAgain) {
    // Takes one piece of 4004 from cart to placed order and returns the order's id. Type 1 makes
    // it an online order, which can be signed. A failed commit falls back to "0", as the lambda
    // has to return a value.
    auto place = [&] {
        putInCart(4004, 1);
        EXPECT_EQ(call("saveShoppingOrder", {{"ids", idsOf({4004})}, {"msg", ""}})["retFlag"], 1);
        const json placed = call(
            "commitOrder",
            {{"ids", ""},
             {"contactId", "27"},
             {"carts",
              json::array({{{"id", call("tempOrders", {{"isNew", "1"}})["item"][0]["id"]}, {"type", 1}}})}});
        EXPECT_EQ(placed["retFlag"], 1) << placed.dump();
        return placed.value("ids", std::string("0"));
    };
    // Needed only once: the commit removes the row it ordered, so the second place() starts from
    // an empty cart again.
    server.database().run("DELETE FROM shopping_cart WHERE memberId = 31");
    const std::string first = place();
    const json signedFirst = action("apliay_sign.action", first);
    ASSERT_EQ(signedFirst["retFlag"], 1);
    // An order has to be cancelled before it can be deleted. Once the row is gone, numbering by
    // the highest id still present would hand its number out again.
    ASSERT_EQ(call("cancelOrder", {{"id", first}, {"reason", "不要了"}})["retFlag"], 1);
    ASSERT_EQ(action("apliay_deleteOrder.action", first)["retFlag"], 1);

    const std::string second = place();
    EXPECT_NE(second, first);
    const json signedSecond = action("apliay_sign.action", second);
    ASSERT_EQ(signedSecond["retFlag"], 1);
    auto tradeNumber = [](const json& reply) {
        const std::string text = reply["sign"];
        // 14 is the length of out_trade_no=" with its opening quote, so at points to the first
        // digit and the text up to the next quote is the number. The field must be present in the
        // text.
        const size_t at = text.find("out_trade_no=\"") + 14;
        return text.substr(at, text.find('"', at) - at);
    };
    EXPECT_NE(tradeNumber(signedSecond), tradeNumber(signedFirst));
}

TEST_F(ShopCheckoutMethodsTest, OnlyCancelledOrdersOfTheMemberAreDeleted) {
    // Order 1112 is unpaid but not cancelled, so it stays. Order 1110 is cancelled and goes.
    EXPECT_EQ(action("apliay_deleteOrder.action", "1112")["retFlag"], 0);
    EXPECT_EQ(action("apliay_deleteOrder.action", "1006", "31")["retFlag"], 0) << "another member's";
    EXPECT_EQ(action("apliay_deleteOrder.action", "1110")["retFlag"], 1);
    EXPECT_TRUE(sql("SELECT id FROM shop_orders WHERE id = 1110").empty());
    // The order's items have to go with it, or rows would remain that point to no order.
    EXPECT_TRUE(sql("SELECT orderId FROM order_items WHERE orderId = 1110").empty());
    // Sent with the client directly, because action() expects status 200, while a body that is not
    // JSON is answered with 400.
    auto res = client->Post("/apliay_sign.action", "not json", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
}

}  // namespace
