/*
 * Changes a member's cart rows and turns chosen ones into temporary orders, one per seller. Each
 * handler finds the buyer first, then holds shop_values::stockLock() from its first cart query to
 * its last write, so that another holder of the lock cannot change the stock between check and
 * write. The refusals come before any row is changed, so a refused call leaves the tables as they
 * were. Making orders changes neither the stock nor the cart rows.
 */
#include <map>
#include <set>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/ShopValues.h"

namespace platform_server {

namespace {

using nlohmann::json;
using shop_values::buyerOf;
using shop_values::idList;
using shop_values::refused;

using shop_values::kMaxPieces;

// business.ws updateBatchShoppingNumber: new numbers of pieces for the member's cart rows; all or
// none are saved.
json updateBatchShoppingNumber(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    const json* carts = requestMember(request, "carts");
    if (!carts || !carts->is_array()) return refused("参数无效");
    std::vector<std::pair<long long, long long>> changes;
    for (const auto& entry : *carts) {
        auto id = integerMember(entry, "id");
        auto number = integerMember(entry, "number");
        // 0 is accepted and stored here, but saveShoppingOrder refuses a row with fewer than 1
        // piece.
        if (!id || !number || *number < 0 || *number > kMaxPieces) return refused("商品数量无效");
        changes.emplace_back(*id, *number);
    }
    std::lock_guard lock(shop_values::stockLock());
    // The whole batch is checked before the first UPDATE, so one bad row refuses the call with
    // nothing saved. An id given twice is checked for each number, and the later one stays: 2 and
    // then 3 leave 3.
    for (const auto& [id, number] : changes) {
        auto rows = context.database.query(
            "SELECT p.productSum, p.title FROM shopping_cart c JOIN products p ON p.id = c.productId "
            "WHERE c.id = ? AND c.memberId = ? AND c.appId = ?",
            {id, buyer->memberId, buyer->appId});
        if (rows.empty()) return refused("购物车中没有该商品");
        if (number > rows[0]["productSum"].get<long long>())
            return refused(rows[0]["title"].get<std::string>() + " 库存不足");
    }
    // The appId needs no second test: the loop above has found each row under this member and app.
    for (const auto& [id, number] : changes)
        context.database.run("UPDATE shopping_cart SET number = ? WHERE id = ? AND memberId = ?",
                             {number, id, buyer->memberId});
    return {{"retFlag", 1}, {"retMsg", "保存商品数量成功！"}};
}

// business.ws deleteShopping: one row of the member's cart.
json deleteShopping(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    auto id = integerMember(request, "id");
    if (!buyer) return refused("会员不存在");
    if (!id) return refused("购物车中没有该商品");
    std::lock_guard lock(shop_values::stockLock());
    // One statement both tests ownership and deletes; a result of 0 is answered as a row that is
    // not in the cart.
    if (context.database.run("DELETE FROM shopping_cart WHERE id = ? AND memberId = ? AND appId = ?",
                             {*id, buyer->memberId, buyer->appId}) == 0)
        return refused("购物车中没有该商品");
    return {{"retFlag", 1}, {"retMsg", "删除购物车物品成功！"}};
}

// business.ws saveShoppingOrder: the member's temporary orders, one per seller, made anew from the
// chosen cart rows (on sale, at least one piece, no more than the stock).
json saveShoppingOrder(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    auto ids = idList(textMember(request, "ids"));
    if (!ids || ids->empty()) return refused("没有选择任何商品！");
    std::lock_guard lock(shop_values::stockLock());
    std::map<long long, std::vector<json>> bySeller;
    std::set<long long> seen;
    for (long long id : *ids) {
        // A repeated id is skipped, so ids 7, 7 and 9 put row 7 into the order once.
        if (!seen.insert(id).second) continue;
        // The inner joins also drop a cart row whose product is missing or has no seller_sorts
        // entry; the reply is then the same as for an unknown id.
        auto rows = context.database.query(
            "SELECT c.id AS cartId, c.productId, c.number, p.title, p.onSale, p.productSum, s.groupId "
            "FROM shopping_cart c JOIN products p ON p.id = c.productId "
            "JOIN seller_sorts s ON s.sortId = p.sortId WHERE c.id = ? AND c.memberId = ? AND c.appId = ?",
            {id, buyer->memberId, buyer->appId});
        if (rows.empty()) return refused("购物车中没有该商品");
        const json& row = rows[0];
        const std::string title = row["title"].get<std::string>();
        if (row["onSale"].get<long long>() != 1) return refused(title + " 已经下架");
        const long long number = row["number"].get<long long>();
        if (number < 1) return refused("没有选择任何商品！");
        if (number > row["productSum"].get<long long>()) return refused(title + " 库存不足");
        // Rows of groups 2, 1 and 2 give two orders: first group 1 with one item, then group 2
        // with two, since the map sorts by key.
        bySeller[row["groupId"].get<long long>()].push_back(row);
    }
    // Items go first, because the subquery finds them through the temp_orders rows that the next
    // statement removes.
    context.database.run(
        "DELETE FROM temp_order_items WHERE tempOrderId IN (SELECT id FROM temp_orders WHERE memberId = ?)",
        {buyer->memberId});
    context.database.run("DELETE FROM temp_orders WHERE memberId = ?", {buyer->memberId});
    for (const auto& [groupId, rows] : bySeller) {
        context.database.run("INSERT INTO temp_orders (appId, memberId, groupId) VALUES (?, ?, ?)",
                             {buyer->appId, buyer->memberId, groupId});
        // The member's older orders are gone and each groupId occurs once in the map, so MAX(id)
        // is the row just inserted.
        const json made =
            context.database.query("SELECT MAX(id) AS id FROM temp_orders WHERE memberId = ? AND groupId = ?",
                                   {buyer->memberId, groupId});
        for (const auto& row : rows)
            context.database.run(
                "INSERT INTO temp_order_items (tempOrderId, cartId, productId, number) VALUES (?, ?, ?, ?)",
                {made[0]["id"], row["cartId"], row["productId"], row["number"]});
    }
    return {{"retFlag", 1}, {"retMsg", ""}};
}

}  // namespace

void registerCartMethods(MethodRegistry& registry) {
    registry.registerMethod("business.ws", "updateBatchShoppingNumber", updateBatchShoppingNumber);
    registry.registerMethod("business.ws", "deleteShopping", deleteShopping);
    registry.registerMethod("business.ws", "saveShoppingOrder", saveShoppingOrder);
}

}  // namespace platform_server
