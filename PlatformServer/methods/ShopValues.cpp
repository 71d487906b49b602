/*
 * Holds the rules the shop's methods share: who counts as a buyer, how amounts, times and pictures
 * are written, and how an order is cancelled. Most of it keeps no state; the exception is the one
 * mutex behind stockLock(), which callers take themselves before cancelOrder, since cancelOrder
 * does not lock.
 */
#include "PlatformServer/methods/ShopValues.h"

#include <cstdio>
#include <ctime>
#include <sstream>

#include "PlatformServer/SeedFiles.h"

namespace platform_server::shop_values {

std::string money(long long cents) {
    char text[32];
    // The sign is written apart because whole units can be 0: -5 gives "-0.05", where -5 / 100
    // alone would lose the minus. %02lld keeps the zero in 1205, "12.05".
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    return text;
}

std::string publishedPicture(MethodContext& context, long long appId, const std::string& name) {
    auto apps = context.database.query("SELECT folder FROM built_apps WHERE appId = ?", {appId});
    // An app without a built_apps row has no folder to copy from; the address is returned all the
    // same.
    if (!apps.empty())
        publishFile(seedFolder(apps[0]["folder"].get<std::string>()),
                    context.filesDir / "apps" / std::to_string(appId), name);
    return context.baseUrl + "apps/" + std::to_string(appId) + "/" + name;
}

std::optional<Buyer> buyerOf(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    auto memberId = integerMember(request, "memberId");
    if (!appId || !memberId) return std::nullopt;
    // Both ids must fit one row: a member of another app, or one whose status is not 0, is no
    // buyer.
    if (context.database
            .query("SELECT id FROM members WHERE id = ? AND appId = ? AND status = 0", {*memberId, *appId})
            .empty())
        return std::nullopt;
    return Buyer{*appId, *memberId};
}

nlohmann::json contactRecord(const nlohmann::json& row) {
    return {{"id", row["id"]},
            {"name", row["name"]},
            {"phone", row["phone"]},
            {"areaId", row["areaId"]},
            {"address1", row["address1"]},
            {"address2", row["address2"]},
            {"postalcode", row["postalcode"]},
            {"isDefault", row["isDefault"]}};
}

std::optional<std::vector<long long>> idList(const std::string& text) {
    std::vector<long long> ids;
    std::istringstream parts(text);
    std::string part;
    // An empty text gives an empty list, not nullopt, and a trailing comma adds no part: "1,2,"
    // gives 1 and 2.
    while (std::getline(parts, part, ',')) {
        auto id = integerMember(nlohmann::json{{"id", part}}, "id");
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

std::string now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads do not share a buffer as with
    // localtime.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::mutex& stockLock() {
    // One mutex for the whole process, created at the first call. It is not recursive: a caller
    // that holds it must not lock it again.
    static std::mutex lock;
    return lock;
}

bool cancelOrder(MethodContext& context, const nlohmann::json& orderId, long long checkedStatus,
                 const std::string& reason) {
    // Check and change are one statement, so it must come before the stock is touched. Once the
    // order has left checkedStatus no row changes, and its pieces are not put back a second time.
    if (context.database.run("UPDATE shop_orders SET status = -1, reason = ? WHERE id = ? AND status = ?",
                             {reason, orderId, checkedStatus}) != 1)
        return false;
    // The lines are summed per product first, because UPDATE ... FROM applies just one joined row
    // to each product: lines of 2 and 3 pieces must arrive as a single 5.
    context.database.run(
        "UPDATE products SET productSum = productSum + l.pieces, soldCount = soldCount - l.pieces FROM "
        "(SELECT productId, SUM(quantity) AS pieces FROM order_items WHERE orderId = ? GROUP BY productId) "
        "AS l WHERE products.id = l.productId",
        {orderId});
    return true;
}

nlohmann::json refused(const std::string& message) {
    return {{"retFlag", 0}, {"retMsg", message}};
}

}  // namespace platform_server::shop_values
