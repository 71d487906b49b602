/*
 * Lists a member's temporary orders and turns the chosen ones into shop orders. Both methods first
 * resolve the member through buyerOf and then look up temporary orders by member and app, so an id
 * alone is not enough to reach one. commitOrder works in two phases: it checks address, pay types,
 * notes and stock for all orders, and only then writes. It holds the stock lock over both phases,
 * so that the stock it checked is the stock it lowers. Amounts are added up in whole cents and
 * formatted by money at the end.
 */
#include <map>
#include <set>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/ShopValues.h"
#include "PlatformServer/methods/TextLimits.h"

namespace platform_server {

namespace {

using nlohmann::json;
using shop_values::Buyer;
using shop_values::buyerOf;
using shop_values::money;
using shop_values::refused;

// A delivery address as the order screens read it; address is the region and the street together.
json contactRecord(const json& row) {
    json record = shop_values::contactRecord(row);
    // The two parts are joined without a separator. Both must hold text, since get throws on a
    // null.
    record["address"] = row["address1"].get<std::string>() + row["address2"].get<std::string>();
    return record;
}

// The member's default delivery address; {"id": 0} when he has none.
json defaultContact(MethodContext& context, const Buyer& buyer) {
    // A flagged address sorts first; with none flagged the lowest id is taken. Of addresses 3 and
    // 7, 7 is chosen when it is flagged, otherwise 3.
    auto rows = context.database.query(
        "SELECT * FROM member_contacts WHERE memberId = ? AND appId = ? ORDER BY isDefault DESC, id LIMIT 1",
        {buyer.memberId, buyer.appId});
    if (rows.empty()) return {{"id", 0}};
    return contactRecord(rows[0]);
}

// The member's temporary orders with their lines, oldest first.
json tempOrderList(MethodContext& context, const Buyer& buyer) {
    json orders = json::array();
    // The inner join leaves out an order whose seller has no group_payments row. commitOrder uses
    // the same join, so such an order is neither shown nor accepted.
    for (const auto& order :
         context.database.query("SELECT t.id, t.groupId, g.isPayInline, g.isPayMoney FROM temp_orders t "
                                "JOIN group_payments g ON g.groupId = t.groupId WHERE t.memberId = ? AND "
                                "t.appId = ? ORDER BY t.id",
                                {buyer.memberId, buyer.appId})) {
        json lines = json::array();
        // Two pieces at 1250 cents and one at 300 give 3 pieces and 2800 cents. Prices are read
        // from products on each call, so the total follows a price change until the order is
        // committed.
        long long pieces = 0, cents = 0;
        for (const auto& line : context.database.query(
                 "SELECT i.productId, i.number, p.title, p.priceCents, p.picture FROM temp_order_items i "
                 "JOIN products p ON p.id = i.productId WHERE i.tempOrderId = ? ORDER BY i.cartId",
                 {order["id"]})) {
            const long long number = line["number"].get<long long>();
            pieces += number;
            cents += number * line["priceCents"].get<long long>();
            lines.push_back({{"id", line["productId"]},
                             {"title", line["title"]},
                             {"price", money(line["priceCents"].get<long long>())},
                             {"number", number},
                             {"picPath", shop_values::publishedPicture(context, buyer.appId,
                                                                       line["picture"].get<std::string>())}});
        }
        orders.push_back({{"id", order["id"]},
                          {"orderItem", lines},
                          {"totalNumber", pieces},
                          {"totalPrice", money(cents)},
                          {"isPayInline", order["isPayInline"]},
                          {"isPayMoney", order["isPayMoney"]}});
    }
    return orders;
}

// business.ws tempOrders: the member's temporary orders and his default delivery address.
json tempOrders(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    json orders = tempOrderList(context, *buyer);
    // Taken before the orders are moved into the reply, because the moved-from array no longer
    // holds them.
    const size_t count = orders.size();
    return {{"retFlag", 1},
            {"count", count},
            {"item", std::move(orders)},
            {"contact", defaultContact(context, *buyer)}};
}

// One order of a commit: the temporary order, its seller, the chosen pay type and the note.
struct Placement {
    // Filled only after a cart entry has passed its checks. groupId comes from the database and
    // not from the request; type is 1 for online payment and 0 for cash.
    long long tempOrderId;
    long long groupId;
    long long type;
    std::string msg;
};

// business.ws commitOrder: the member's temporary orders become orders to his delivery address.
// Each order's pay type must be one its seller accepts and every line must still be in stock;
// otherwise nothing is ordered (outIds: the product that ran short). Online orders wait for
// payment (status 4), cash orders for the seller (0).
json commitOrder(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    auto contactId = integerMember(request, "contactId");
    // The address must belong to this member and app. Somebody else's address id finds no row and
    // is refused like a missing one.
    auto contacts = contactId
                        ? context.database.query(
                              "SELECT * FROM member_contacts WHERE id = ? AND memberId = ? AND appId = ?",
                              {*contactId, buyer->memberId, buyer->appId})
                        : json::array();
    if (contacts.empty()) return refused("请选择收货地址信息！");
    const json contact = contactRecord(contacts[0]);
    const json* carts = requestMember(request, "carts");
    if (!carts || !carts->is_array() || carts->empty()) return refused("没有可提交的订单");

    // Held until the method returns. Without it two commits could both see the last piece in stock
    // and both sell it, or both compute the same next order id.
    std::lock_guard lock(shop_values::stockLock());
    std::vector<Placement> placements;
    std::set<long long> seen;
    for (const auto& cart : *carts) {
        auto id = integerMember(cart, "id");
        auto type = integerMember(cart, "type");
        auto rows =
            id ? context.database.query(
                     "SELECT t.groupId, g.isPayInline, g.isPayMoney FROM temp_orders t JOIN group_payments "
                     "g ON g.groupId = t.groupId WHERE t.id = ? AND t.memberId = ? AND t.appId = ?",
                     {*id, buyer->memberId, buyer->appId})
               : json::array();
        // rows is empty when the id is missing, so *id is read only when it exists. insert reports
        // false for an id already seen, which stops one temporary order from being placed twice in
        // a request.
        if (rows.empty() || !seen.insert(*id).second) return refused("订单已失效，请重新下单");
        // A missing type equals neither 1 nor 0 and is therefore refused here, so *type below
        // always holds a value.
        const bool accepted = (type == 1 && rows[0]["isPayInline"].get<long long>() == 1) ||
                              (type == 0 && rows[0]["isPayMoney"].get<long long>() == 1);
        if (!accepted) return refused("该订单不支持所选的支付方式");
        placements.push_back({*id, rows[0]["groupId"].get<long long>(), *type, textMember(cart, "msg")});
        if (!text_limits::within(placements.back().msg, text_limits::kNote)) return refused("留言太长");
    }
    // Stock is compared with the sum over all orders: with 4 pieces left, orders for 2 and 3 would
    // each pass alone, but together they need 5 and are refused.
    std::map<long long, long long> wanted;  // product -> pieces over all orders
    for (const auto& p : placements)
        for (const auto& line : context.database.query(
                 "SELECT productId, number FROM temp_order_items WHERE tempOrderId = ?", {p.tempOrderId}))
            wanted[line["productId"].get<long long>()] += line["number"].get<long long>();
    // The map runs in ascending product id, so outIds names the lowest id that cannot be
    // delivered. A deleted product or one off sale is reported like one that ran short.
    for (const auto& [productId, pieces] : wanted) {
        auto product = context.database.query("SELECT title, productSum, onSale FROM products WHERE id = ?",
                                              {productId});
        if (product.empty() || product[0]["onSale"].get<long long>() != 1 ||
            product[0]["productSum"].get<long long>() < pieces)
            return {
                {"retFlag", 0},
                {"retMsg", (product.empty() ? std::string("商品") : product[0]["title"].get<std::string>()) +
                               " 库存不足"},
                {"outIds", std::to_string(productId)}};
    }

    // Read once, so all orders of a commit carry the same time. The cuts below rely on the form
    // YYYY-MM-DD: "2024-03-09" becomes "20240309".
    const std::string placedAt = shop_values::now();
    const std::string day = placedAt.substr(0, 4) + placedAt.substr(5, 2) + placedAt.substr(8, 2);
    std::string ids;
    for (const auto& p : placements) {
        // The id is needed before the insert because the order number contains it. sqlite_sequence
        // remembers ids of deleted orders: with a sequence of 12 and a highest row of 10 the next
        // id is 13. It is read anew for each order, after the previous insert has raised it.
        const long long orderId =
            context.database
                .query(
                    "SELECT MAX(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'shop_orders'), 0), "
                    "COALESCE((SELECT MAX(id) FROM shop_orders), 0)) + 1 AS id")[0]["id"]
                .get<long long>();
        std::string number = std::to_string(orderId);
        // Pads the id to four digits: 42 gives 202403090042, while 12345 is kept whole. The size
        // test keeps the unsigned subtraction from wrapping.
        number = day + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number;
        context.database.run(
            "INSERT INTO shop_orders (id, groupId, number, status, type, memberId, contactName, "
            "contactPhone, "
            "address, createTime, msg) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {orderId, p.groupId, number, p.type == 1 ? 4 : 0, p.type, buyer->memberId, contact["name"],
             contact["phone"], contact["address"], placedAt, p.msg});
        long long line = 0;
        // Title, picture and price are copied into the order, so later changes to the product do
        // not alter it. Lines are numbered from 1 in cart order.
        for (const auto& item : context.database.query(
                 "SELECT i.cartId, i.productId, i.number, p.title, p.priceCents, p.picture FROM "
                 "temp_order_items i "
                 "JOIN products p ON p.id = i.productId WHERE i.tempOrderId = ? ORDER BY i.cartId",
                 {p.tempOrderId})) {
            context.database.run(
                "INSERT INTO order_items (orderId, line, picture, title, quantity, priceCents, productId) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {orderId, ++line, item["picture"], item["title"], item["number"], item["priceCents"],
                 item["productId"]});
            context.database.run(
                "UPDATE products SET productSum = productSum - ?, soldCount = soldCount + ? WHERE id = ?",
                {item["number"], item["number"], item["productId"]});
            // The goods leave the shopping cart only here, once they are part of an order.
            context.database.run("DELETE FROM shopping_cart WHERE id = ? AND memberId = ?",
                                 {item["cartId"], buyer->memberId});
        }
        // With these rows gone, a second commit of the same id finds nothing and is refused as
        // expired.
        context.database.run("DELETE FROM temp_order_items WHERE tempOrderId = ?", {p.tempOrderId});
        context.database.run("DELETE FROM temp_orders WHERE id = ?", {p.tempOrderId});
        ids += (ids.empty() ? "" : ",") + std::to_string(orderId);
    }
    return {{"retFlag", 1}, {"retMsg", "订单提交成功！"}, {"ids", ids}};
}

}  // namespace

void registerTempOrderMethods(MethodRegistry& registry) {
    registry.registerMethod("business.ws", "tempOrders", tempOrders);
    registry.registerMethod("business.ws", "commitOrder", commitOrder);
}

}  // namespace platform_server
