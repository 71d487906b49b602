#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <functional>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/methods/ShopValues.h"

namespace platform_server {

namespace {

using nlohmann::json;
using shop_values::Buyer;
using shop_values::buyerOf;
using shop_values::refused;

std::string setting(MethodContext& context, const std::string& name) {
    auto rows = context.database.query("SELECT value FROM payment_settings WHERE name = ?", {name});
    return rows.empty() ? std::string() : rows[0]["value"].get<std::string>();
}

// The member's order of the body's "orderId" in the body's app, with its total in cents.
std::optional<json> ownOrder(const json& body, MethodContext& context, const Buyer& buyer) {
    auto id = integerMember(body, "orderId");
    if (!id) return std::nullopt;
    auto rows = context.database.query(
        "SELECT o.id, o.number, o.status, o.type, (SELECT COALESCE(SUM(quantity * priceCents), 0) FROM "
        "order_items WHERE orderId = o.id) AS cents, (SELECT COALESCE(SUM(quantity), 0) FROM order_items "
        "WHERE "
        "orderId = o.id) AS pieces, (SELECT title FROM order_items WHERE orderId = o.id ORDER BY line LIMIT "
        "1) "
        "AS title FROM shop_orders o JOIN order_groups g ON g.id = o.groupId WHERE o.id = ? AND o.memberId = "
        "? "
        "AND g.appId = ?",
        {*id, buyer.memberId, buyer.appId});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

// A value of the order text: its quotes and separators would change the text's fields.
std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value)
        if (c != '"' && c != '&' && c != '=') out += c;
    return out + "\"";
}

std::string hmacHex(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// The answer of an action on the member's order of the body's "orderId", taken under the stock
// lock; refused when the body names no member of the app or no order of his (with the message
// missingOrder).
json onOwnOrder(const json& body, MethodContext& context, const std::string& missingOrder,
                const std::function<json(const Buyer&, const json& order)>& action) {
    auto buyer = buyerOf(body, context);
    if (!buyer) return refused("会员不存在");
    std::lock_guard lock(shop_values::stockLock());
    auto order = ownOrder(body, context, *buyer);
    if (!order) return refused(missingOrder);
    return action(*buyer, *order);
}

// apliay_sign.action: the complete, signed payment order of one of the member's unpaid online
// orders, signed with the platform's own key. The platform keeps what it signed; without its
// partner, seller or key it signs nothing.
json sign(const json& body, MethodContext& context) {
    return onOwnOrder(body, context, "订单不存在", [&](const Buyer& buyer, const json& order) -> json {
        if (order["type"].get<long long>() != 1) return refused("该订单为货到付款订单");
        if (order["status"].get<long long>() != 4) return refused("该订单不是待付款订单");
        const std::string partner = setting(context, "partner"), seller = setting(context, "seller"),
                          key = setting(context, "signKey");
        if (partner.empty() || seller.empty() || key.empty()) return refused("暂不支持在线支付");
        const std::string title = order["title"].is_string() ? order["title"].get<std::string>() : "订单";
        const std::string text =
            "partner=" + quoted(partner) + "&seller_id=" + quoted(seller) +
            "&out_trade_no=" + quoted(order["number"].get<std::string>()) + "&subject=" + quoted(title) +
            "&body=" + quoted("共" + std::to_string(order["pieces"].get<long long>()) + "件商品") +
            "&total_fee=" + quoted(shop_values::money(order["cents"].get<long long>())) +
            "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay="
            "\"30m\"";
        const std::string signedText =
            text + "&sign=\"" + hmacHex(key, text) + "\"&sign_type=\"HMAC-SHA256\"";
        context.database.run(
            "INSERT OR REPLACE INTO payment_signs (orderId, memberId, orderText) VALUES (?, ?, ?)",
            {order["id"], buyer.memberId, signedText});
        return {{"retFlag", 1}, {"retMsg", ""}, {"sign", signedText}};
    });
}

// apliay_order.action: the member reports his payment of an order. Taken only for an order of that
// member whose payment the platform signed, and only while it waits for payment: it then waits
// for shipment (status 1).
json confirm(const json& body, MethodContext& context) {
    const std::string notSigned = "没有该订单的支付记录";
    return onOwnOrder(body, context, notSigned, [&](const Buyer& buyer, const json& order) -> json {
        if (context.database
                .query("SELECT orderId FROM payment_signs WHERE orderId = ? AND memberId = ?",
                       {order["id"], buyer.memberId})
                .empty())
            return refused(notSigned);
        if (order["status"].get<long long>() != 4) return refused("该订单不是待付款订单");
        context.database.run("UPDATE shop_orders SET status = 1 WHERE id = ? AND status = 4", {order["id"]});
        context.database.run(
            "INSERT INTO order_logs (orderId, userName, createTime, ordersStatus, note) VALUES (?, ?, ?, ?, "
            "?)",
            {order["id"], "买家", shop_values::now(), 1, "在线支付成功"});
        return {{"retFlag", 1}, {"retMsg", "支付成功！"}};
    });
}

// apliay_deleteOrder.action: the member removes one of his cancelled orders.
json deleteOrder(const json& body, MethodContext& context) {
    return onOwnOrder(body, context, "订单不存在", [&](const Buyer&, const json& order) -> json {
        if (order["status"].get<long long>() != -1) return refused("只能删除已取消的订单");
        const json id = order["id"];
        context.database.run("DELETE FROM order_items WHERE orderId = ?", {id});
        context.database.run("DELETE FROM order_logs WHERE orderId = ?", {id});
        context.database.run("DELETE FROM payment_signs WHERE orderId = ?", {id});
        context.database.run("DELETE FROM shop_orders WHERE id = ?", {id});
        return {{"retFlag", 1}, {"retMsg", "订单删除成功！"}};
    });
}

}  // namespace

void registerPaymentActions(MethodRegistry& registry) {
    registry.registerMethod(kActions, "apliay_sign.action", sign);
    registry.registerMethod(kActions, "apliay_order.action", confirm);
    registry.registerMethod(kActions, "apliay_deleteOrder.action", deleteOrder);
}

}  // namespace platform_server
