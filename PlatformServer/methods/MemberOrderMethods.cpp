/*
 * Gives a member pages of his own orders and lets him cancel one or confirm that it arrived. Every
 * handler first finds the buyer of the request, and the order queries are limited to that buyer's
 * member and app, so another member's order looks like a missing one. An order knows its app only
 * through its group, hence the joins with order_groups. The two handlers that change an order hold
 * the shared stock lock from reading its status until the log step is written.
 */
#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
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

// business.ws orderList: a page of the member's orders in the app, newest first; with "ids" only
// those orders.
json orderList(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    const auto page = requestedPage(request);
    if (!page) return refused("分页参数无效");
    const std::string idsText = textMember(request, "ids");
    auto ids = shop_values::idList(idsText);
    if (!ids) return refused("订单编号无效");
    // The ids travel as one JSON text that json_each unpacks, so the statement has the same
    // placeholders for any number of them. Ids 5 and 9 are bound as 2 and "[5,9]"; with no ids the
    // bound number is 0, which makes the condition true for all of the member's orders.
    json idArray = json::array();
    for (long long id : *ids) idArray.push_back(id);
    const std::string where =
        "o.memberId = ? AND g.appId = ? AND (? = 0 OR o.id IN (SELECT value FROM json_each(?)))";
    const std::vector<json> filter = {buyer->memberId, buyer->appId, static_cast<long long>(ids->size()),
                                      idArray.dump()};
    // Carries all the filter values, because a count or key remembered for one filter would be
    // wrong for another. Member 7 in app 3 without ids gives the list name: business.ws orderList
    // [7,3,0,"[]"].
    const std::string listName = "business.ws orderList " + json(filter).dump();
    const auto known = context.pages.known(context.database, listName, *page);
    // The COUNT query runs only when no count is remembered for this list.
    const long long count = known.count ? *known.count
                                        : context.database
                                              .query(
                                                  "SELECT COUNT(*) AS n FROM shop_orders o JOIN order_groups "
                                                  "g ON g.id = o.groupId WHERE " +
                                                      where,
                                                  filter)[0]["n"]
                                              .get<long long>();
    std::vector<json> params = filter;
    std::string pageClause = " ORDER BY o.createTime DESC, o.id DESC LIMIT ? OFFSET ?";
    // With a remembered key the page starts right behind that order, so the database need not step
    // over the earlier rows. The pair (createTime, id) must match the ORDER BY: of two orders made
    // at the same time, the one with the lower id comes later.
    if (known.keyBefore) {
        // From the last order shown on: newest first.
        pageClause = " AND (o.createTime, o.id) < (?, ?)" + pageClause;
        params.push_back((*known.keyBefore)[0]);
        params.push_back((*known.keyBefore)[1]);
    }
    // Values are bound in the order of the placeholders: the filter, the two key values if there
    // are any, then size and offset. A key already marks the start of the page, so its offset is
    // 0; skipping rows as well would lose orders.
    params.push_back(page->size);
    params.push_back(known.keyBefore ? 0 : page->offset());
    auto rows = context.database.query(
        "SELECT o.id, o.groupId, o.number, o.status, o.type, o.createTime FROM shop_orders o JOIN "
        "order_groups g "
        "ON g.id = o.groupId WHERE " +
            where + pageClause,
        params);
    // Keeps the count and the key of this page's last order for later requests. An empty page has
    // no last order and passes none.
    context.pages.remember(context.database, listName, *page, count,
                           rows.empty()
                               ? std::nullopt
                               : std::optional(json::array({rows.back()["createTime"], rows.back()["id"]})));
    json items = json::array();
    for (const auto& row : rows) {
        json lines = json::array();
        // Sums in whole cents, so that no rounding creeps in: 2 pieces at 1050 and 1 at 399 make 3
        // pieces and 2499 cents. Text is made of the sum by money() at the end.
        long long pieces = 0, cents = 0;
        for (const auto& line : context.database.query("SELECT title, picture, quantity, priceCents FROM "
                                                       "order_items WHERE orderId = ? ORDER BY line",
                                                       {row["id"]})) {
            pieces += line["quantity"].get<long long>();
            cents += line["quantity"].get<long long>() * line["priceCents"].get<long long>();
            lines.push_back({{"title", line["title"]},
                             {"picPath", shop_values::publishedPicture(context, buyer->appId,
                                                                       line["picture"].get<std::string>())}});
        }
        items.push_back({{"id", row["id"]},
                         {"groupId", row["groupId"]},
                         {"orderNumber", row["number"]},
                         {"status", row["status"]},
                         {"type", row["type"]},
                         {"totalNumber", pieces},
                         {"totalPrice", money(cents)},
                         {"orderItem", lines}});
    }
    return {{"retFlag", 1}, {"count", count}, {"item", items}};
}

// The member's order of the request's "id" (the order's app must be the request's).
std::optional<json> ownOrder(const json& request, MethodContext& context, const Buyer& buyer) {
    // A missing id, an unknown order and an order of another member or app all give an empty
    // result, so callers answer them alike.
    auto id = integerMember(request, "id");
    if (!id) return std::nullopt;
    auto rows = context.database.query(
        "SELECT o.id, o.groupId, o.status FROM shop_orders o JOIN order_groups g ON g.id = o.groupId "
        "WHERE o.id = ? AND o.memberId = ? AND g.appId = ?",
        {*id, buyer.memberId, buyer.appId});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

// The order passed in was read before the change, so the status that the step led to comes as its
// own argument. The step is logged under the fixed name "买家" (buyer), not the member's own.
void logStep(MethodContext& context, const json& order, long long status, const std::string& note) {
    context.database.run(
        "INSERT INTO order_logs (orderId, userName, createTime, ordersStatus, note) VALUES (?, ?, ?, ?, ?)",
        {order["id"], "买家", shop_values::now(), status, note});
}

// business.ws cancelOrder: the member cancels an order that is unconfirmed or unpaid, with a reason.
json cancelOrder(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    // Taken before the order is read, so that no other holder of this lock, such as the platform
    // user's handleOrder, can change the status between the check and the change.
    std::lock_guard lock(shop_values::stockLock());
    auto order = ownOrder(request, context, *buyer);
    if (!order) return refused("订单不存在");
    const long long status = (*order)["status"].get<long long>();
    // 0 is unconfirmed and 4 unpaid; an order that was confirmed (1) or shipped (2) can no longer
    // be cancelled by the buyer.
    if (status != 0 && status != 4) return refused("该订单不能取消");
    const std::string reason = textMember(request, "reason");
    if (!text_limits::within(reason, text_limits::kNote)) return refused("取消原因太长");
    // The shared function in shop_values, not this handler of the same name, so the qualifier must
    // stay. It is given the status that was just checked.
    shop_values::cancelOrder(context, (*order)["id"], status, reason);
    logStep(context, *order, -1, reason);
    return {{"retFlag", 1}, {"retMsg", "取消订单成功！"}};
}

// business.ws receipt: the member confirms that a shipped order arrived; a given groupId must be the
// order's.
json receipt(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    std::lock_guard lock(shop_values::stockLock());
    auto order = ownOrder(request, context, *buyer);
    if (!order) return refused("订单不存在");
    // Without a groupId the test is skipped. One that is present but cannot be read as an integer
    // gives an empty optional, which equals no group, so it is refused.
    if (requestMember(request, "groupId") &&
        integerMember(request, "groupId") != (*order)["groupId"].get<long long>())
        return refused("订单不存在");
    if ((*order)["status"].get<long long>() != 2) return refused("该订单尚未发货");
    // Repeats the status in the condition, so that the step to 3 is made only from 2.
    context.database.run("UPDATE shop_orders SET status = 3 WHERE id = ? AND status = 2", {(*order)["id"]});
    logStep(context, *order, 3, "买家已确认收货");
    return {{"retFlag", 1}, {"retMsg", "确定收货成功！"}};
}

}  // namespace

// The handlers are local to this source file, so the registry is how requests reach them; the
// names given here are the ones that requests use.
void registerMemberOrderMethods(MethodRegistry& registry) {
    registry.registerMethod("business.ws", "orderList", orderList);
    registry.registerMethod("business.ws", "cancelOrder", cancelOrder);
    registry.registerMethod("business.ws", "receipt", receipt);
}

}  // namespace platform_server
