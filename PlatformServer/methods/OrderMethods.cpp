/*
 * Lists an app's order groups and their orders, shows one order with its log, and lets the app's
 * owner confirm, ship or cancel an order. The handlers for a single order load it through
 * findOrder, which adds the app's id and owner from the joined tables so that they can be compared
 * with the request. handleOrder moves the status from 0 to 1 to 2, or cancels from 0 or 4, and
 * holds the shared stock lock from the first read to the log row. Prices stay in cents until
 * money() writes them into a reply.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/Soap.h"
#include "PlatformServer/methods/ShopValues.h"
#include "PlatformServer/methods/TextLimits.h"

namespace platform_server {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using shop_values::money;
using shop_values::now;
using shop_values::publishedPicture;
using shop_values::refused;

// The status codes an order can take, in the order the platform counts them (-2: all orders).
constexpr std::array<int, 7> kCountedStatuses = {-2, -1, 0, 1, 2, 3, 4};

// Looks for the first non-blank character from both ends. In a text of blanks alone, begin stops
// at the end and end at the start, so the comparison fails and the empty text is returned, not a
// reversed range.
std::string trimmed(const std::string& text) {
    // Taken as unsigned char because std::isspace is undefined for negative values, which bytes of
    // UTF-8 text can be where char is signed.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}

// An order with its group's app and the app's owner (the platform user who handles it).
std::optional<json> findOrder(MethodContext& context, const json& request) {
    auto id = integerMember(request, "id");
    if (!id) return std::nullopt;
    // Inner joins: an order whose group or app has no row counts as not found. Callers may rely on
    // appId and ownerId being in the result next to the order's own columns.
    auto rows = context.database.query(
        "SELECT o.*, g.appId AS appId, a.userId AS ownerId FROM shop_orders o "
        "JOIN order_groups g ON g.id = o.groupId JOIN built_apps a ON a.appId = g.appId WHERE o.id = ?",
        {*id});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

// The tracking page of a shipped order, written into the served files; its address. Empty when the
// order has no courier or no tracking number.
std::string logisticsPage(MethodContext& context, const json& order) {
    const std::string courier = order["logId"].get<std::string>();
    const std::string number = order["logNum"].get<std::string>();
    if (courier.empty() || number.empty()) return {};
    // The name depends on the order's id alone, so order 42 is written to express/42.html each
    // time and a changed courier or number replaces the page.
    const std::string name = "express/" + std::to_string(order["id"].get<long long>()) + ".html";
    std::error_code ec;
    fs::create_directories(context.filesDir / "express", ec);
    // Written aside and renamed, so that a reader never gets half a page.
    std::ostringstream thread;
    // The thread's id goes into the temporary name, so that two requests for the same order at the
    // same moment do not write into one file.
    thread << std::this_thread::get_id();
    const fs::path aside = context.filesDir / (name + "." + thread.str());
    // The stream is a temporary that ends with this statement, which closes the file before it is
    // renamed. Courier and number are free text, so they are escaped before they go into the HTML.
    std::ofstream(aside, std::ios::binary | std::ios::trunc)
        << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>物流信息</title></head><body>"
        << "<h1>物流信息</h1><p>快递公司：" << xmlEscape(courier) << "</p><p>快递单号：" << xmlEscape(number)
        << "</p></body></html>";
    fs::rename(aside, context.filesDir / name, ec);
    return context.baseUrl + name;
}

// business.ws orderGroupList: the order groups of an app with the number of orders that wait for
// the platform user (unconfirmed or waiting for shipment).
json orderGroupList(const json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    // Asked separately, so that an unknown app is refused while an app without groups gets an
    // empty list.
    if (!appId || context.database.query("SELECT appId FROM built_apps WHERE appId = ?", {*appId}).empty())
        return refused("应用不存在");
    // The count is a subquery, not a join, so a group without waiting orders stays in the list
    // with 0. The rows go into the reply as they are, which makes the column names here the field
    // names the client sees.
    auto rows = context.database.query(
        "SELECT g.id, g.name, "
        "(SELECT COUNT(*) FROM shop_orders o WHERE o.groupId = g.id AND o.status IN (0, 1)) AS "
        "notHandleCount "
        "FROM order_groups g WHERE g.appId = ? ORDER BY g.sort, g.id",
        {*appId});
    return {{"retFlag", 1}, {"retMsg", "成功"}, {"item", rows}};
}

// business.ws ordersList: one page of a group's orders, newest first, of one status (or all) whose
// number holds the search text; with the group's count of every status.
json ordersList(const json& request, MethodContext& context) {
    auto groupId = integerMember(request, "groupId");
    if (!groupId || context.database.query("SELECT id FROM order_groups WHERE id = ?", {*groupId}).empty())
        return refused("订单分组不存在");
    // No status means all orders (-2). One that cannot be read as an integer becomes 99, which is
    // not in kCountedStatuses, so it is refused below and not mistaken for "all".
    const long long status =
        requestMember(request, "status") ? integerMember(request, "status").value_or(99) : -2;
    if (std::find(kCountedStatuses.begin(), kCountedStatuses.end(), status) == kCountedStatuses.end())
        return refused("订单状态无效");
    const std::string search = textMember(request, "number");
    const auto page = requestedPage(request);
    if (!page) return refused("分页参数无效");

    // Each optional filter can switch itself off, -2 for the status and the empty text for the
    // number, so one condition serves every combination. The values are bound twice because each
    // stands at two placeholders. instr takes the search text literally, so % and _ have no
    // special meaning.
    const std::string where = "groupId = ? AND (? = -2 OR status = ?) AND (? = '' OR instr(number, ?) > 0)";
    std::vector<json> params = {*groupId, status, status, search, search};
    auto count = context.database.query("SELECT COUNT(*) AS n FROM shop_orders WHERE " + where, params);
    // Added after the count query has run, as that statement has no placeholders for them.
    params.push_back(page->size);
    params.push_back(page->offset());
    // SUM over an order without lines is NULL; COALESCE makes it 0, so that cents can be read as a
    // number below.
    auto rows = context.database.query(
        "SELECT id, number, status, contactName, contactPhone, createTime, type, memberId, "
        "(SELECT COALESCE(SUM(quantity * priceCents), 0) FROM order_items WHERE orderId = shop_orders.id) "
        "AS cents FROM shop_orders WHERE " +
            where + " ORDER BY createTime DESC, id DESC LIMIT ? OFFSET ?",
        params);
    json items = json::array();
    for (const auto& row : rows)
        items.push_back({{"id", row["id"]},
                         {"number", row["number"]},
                         {"status", row["status"]},
                         {"contactName", row["contactName"]},
                         {"contactPhone", row["contactPhone"]},
                         {"create", row["createTime"]},
                         {"totalPrice", money(row["cents"].get<long long>())},
                         {"type", row["type"]},
                         {"memberId", row["memberId"]}});

    json counts = json::array();
    // Counts the whole group, whatever status or search text was asked for, while the reply's
    // count follows the filter. A status that no order has gives no row here.
    auto perStatus = context.database.query(
        "SELECT status, COUNT(*) AS n FROM shop_orders WHERE groupId = ? GROUP BY status", {*groupId});
    long long all = 0;
    for (const auto& row : perStatus) all += row["n"].get<long long>();
    // Fills in the statuses that gave no row. With three orders of status 0 and two of status 2,
    // the entry -2 gets 5, 0 gets 3, 2 gets 2 and the others 0.
    for (int s : kCountedStatuses) {
        long long n = s == -2 ? all : 0;
        for (const auto& row : perStatus)
            if (row["status"].get<long long>() == s) n = row["n"].get<long long>();
        counts.push_back({{"status", s}, {"number", n}});
    }
    return {
        {"retFlag", 1}, {"retMsg", "成功"}, {"count", count[0]["n"]}, {"item", items}, {"numItem", counts}};
}

// business.ws order: one order of the app, asked for with its buyer.
json order(const json& request, MethodContext& context) {
    auto found = findOrder(context, request);
    // Both ids must be the order's own. A missing one is an empty optional, which equals no
    // number, so it is refused with the same message as an unknown order.
    if (!found || integerMember(request, "appId") != (*found)["appId"].get<long long>() ||
        integerMember(request, "memberId") != (*found)["memberId"].get<long long>())
        return refused("订单不存在");
    const json& o = *found;
    const long long appId = o["appId"].get<long long>();
    json lines = json::array();
    long long goods = 0, cents = 0;
    for (const auto& line :
         context.database.query("SELECT * FROM order_items WHERE orderId = ? ORDER BY line", {o["id"]})) {
        const long long quantity = line["quantity"].get<long long>();
        goods += quantity;
        // priceCents is the price of one piece, so the total multiplies it by the quantity, while
        // the line in the reply shows the single price.
        cents += quantity * line["priceCents"].get<long long>();
        lines.push_back({{"picPath", publishedPicture(context, appId, line["picture"].get<std::string>())},
                         {"title", line["title"]},
                         {"number", quantity},
                         {"price", money(line["priceCents"].get<long long>())}});
    }
    // Building this reply also writes a file: logisticsPage creates the tracking page anew
    // whenever the order has both a courier and a number.
    return {
        {"retFlag", 1},
        {"retMsg", "成功"},
        {"id", o["id"]},
        {"orderNumber", o["number"]},
        {"status", o["status"]},
        {"type", o["type"]},
        {"contact", {{"name", o["contactName"]}, {"address", o["address"]}, {"phone", o["contactPhone"]}}},
        {"clinchTime", o["createTime"]},
        {"msg", o["msg"]},
        {"reason", o["reason"]},
        {"item", lines},
        {"totalNumber", goods},
        {"totalPrice", money(cents)},
        {"logId", o["logId"]},
        {"logNum", o["logNum"]},
        {"logisticUrl", logisticsPage(context, o)}};
}

// business.ws orderLog: one page of an order's handling steps, oldest first.
json orderLog(const json& request, MethodContext& context) {
    auto found = findOrder(context, request);
    if (!found) return refused("订单不存在");
    const auto page = requestedPage(request);
    if (!page) return refused("分页参数无效");
    const json id = (*found)["id"];
    auto count = context.database.query("SELECT COUNT(*) AS n FROM order_logs WHERE orderId = ?", {id});
    json items = json::array();
    // Steps logged at the same time are put in order by their id, so that a step does not move
    // between pages.
    for (const auto& row : context.database.query(
             "SELECT * FROM order_logs WHERE orderId = ? ORDER BY createTime, id LIMIT ? OFFSET ?",
             {id, page->size, page->offset()}))
        items.push_back({{"userName", row["userName"]},
                         {"create", row["createTime"]},
                         {"ordersStatus", row["ordersStatus"]},
                         {"note", row["note"]}});
    return {{"retFlag", 1}, {"retMsg", "成功"}, {"count", count[0]["n"]}, {"item", items}};
}

// business.ws handleOrder: the app's owner confirms an unconfirmed order ("1"), ships a confirmed
// one with a courier and a tracking number ("2") or cancels an unconfirmed or unpaid one ("-1").
// The change is made only from the status it was checked against, so that a second request for
// the same step is refused; every change adds a step to the order's log. A cancelled order's pieces
// go back in stock.
json handleOrder(const json& request, MethodContext& context) {
    // Taken before the order is read. The buyer's cancelOrder and receipt take the same lock, so
    // they cannot change the status between the check here and the update.
    std::lock_guard lock(shop_values::stockLock());
    auto found = findOrder(context, request);
    if (!found) return refused("订单不存在");
    const json& o = *found;
    auto handler = integerMember(request, "memberId");
    // An absent memberId is an empty optional and never equals the owner, so after this line
    // *handler holds a value.
    if (handler != o["ownerId"].get<long long>()) return refused("无权处理该订单");
    if (integerMember(request, "groupId") != o["groupId"].get<long long>())
        return refused("订单不属于该分组");
    // An owner without a platform_users row does not stop the step; it is logged with an empty
    // name.
    auto users = context.database.query("SELECT userName FROM platform_users WHERE id = ?", {*handler});
    const std::string userName = users.empty() ? std::string() : users[0]["userName"].get<std::string>();

    // Compared as text with three exact values and refused otherwise, so std::stoll further down
    // gets nothing but "1", "2" or "-1".
    const std::string status = textMember(request, "status");
    const long long current = o["status"].get<long long>();
    std::string note;
    int changed = 0;
    if (status == "1") {
        if (current != 0) return refused("该订单不能确认");
        changed =
            context.database.run("UPDATE shop_orders SET status = 1 WHERE id = ? AND status = 0", {o["id"]});
        note = "订单已确认";
    } else if (status == "2") {
        if (current != 1) return refused("该订单不能发货");
        // Trimmed before the tests, so that blanks alone count as empty and the stored values
        // carry none at their ends.
        const std::string courier = trimmed(textMember(request, "logId"));
        const std::string number = trimmed(textMember(request, "logNum"));
        if (courier.empty()) return refused("请选择物流");
        if (number.empty()) return refused("快递单号为空");
        changed = context.database.run(
            "UPDATE shop_orders SET status = 2, logId = ?, logNum = ? WHERE id = ? AND status = 1",
            {courier, number, o["id"]});
        note = "已发货，物流：" + courier + "，单号：" + number;
    } else if (status == "-1") {
        if (current != 0 && current != 4) return refused("该订单不能取消");
        // Measured after trimming and against the same limit as the buyer's own cancelling. The
        // text serves both as the order's reason and as the note in the log.
        note = trimmed(textMember(request, "reason"));
        if (!text_limits::within(note, text_limits::kNote)) return refused("取消原因太长");
        changed = shop_values::cancelOrder(context, o["id"], current, note) ? 1 : 0;
    } else {
        return refused("订单状态无效");
    }
    // 0 means that the row no longer had the status checked above. Returning here keeps a step
    // that did not happen out of the log.
    if (changed != 1) return refused("订单状态已变化，请刷新后重试");
    context.database.run(
        "INSERT INTO order_logs (orderId, userName, createTime, ordersStatus, note) VALUES (?, ?, ?, ?, ?)",
        {o["id"], userName, now(), std::stoll(status), note});
    return {{"retFlag", 1}, {"retMsg", ""}};
}

}  // namespace

// Adds these handlers under "business.ws", the service name that the member's own order methods
// use too, so a new method name must differ from theirs as well.
void registerOrderMethods(MethodRegistry& registry) {
    registry.registerMethod("business.ws", "orderGroupList", orderGroupList);
    registry.registerMethod("business.ws", "ordersList", ordersList);
    registry.registerMethod("business.ws", "order", order);
    registry.registerMethod("business.ws", "orderLog", orderLog);
    registry.registerMethod("business.ws", "handleOrder", handleOrder);
}

}  // namespace platform_server
