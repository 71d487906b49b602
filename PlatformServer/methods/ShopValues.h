#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlatformServer/MethodRegistry.h"

// What the shop's methods (orders, products, carts, favourites) write the same way.
namespace platform_server::shop_values {

// The most pieces of one product a cart row may hold.
constexpr long long kMaxPieces = 999;

// An amount of cents as a decimal text: 12345 -> "123.45".
std::string money(long long cents);

// The address of a picture of an app's folder; the file is copied into the served files when it is
// not there yet.
std::string publishedPicture(MethodContext& context, long long appId, const std::string& name);

// The member and app of a request: a valid member of that app.
struct Buyer {
    long long appId;
    long long memberId;
};
std::optional<Buyer> buyerOf(const nlohmann::json& request, MethodContext& context);

// A row of member_contacts as the member's screens read it.
nlohmann::json contactRecord(const nlohmann::json& row);

// The ids of a text "1,2,3"; absent when a part is no whole number.
std::optional<std::vector<long long>> idList(const std::string& text);

// The server's local time as "yyyy-MM-dd HH:mm:ss".
std::string now();

// Held while a change reads and then writes stock, carts or orders, so that two requests cannot
// both take the last piece.
std::mutex& stockLock();

// Cancels an order that still has the status it was checked against, with a reason, and puts the
// pieces its lines took back in stock: false when the order has left that status. The caller holds
// stockLock().
bool cancelOrder(MethodContext& context, const nlohmann::json& orderId, long long checkedStatus,
                 const std::string& reason);

// {"retFlag": 0, "retMsg": message}
nlohmann::json refused(const std::string& message);

}  // namespace platform_server::shop_values
