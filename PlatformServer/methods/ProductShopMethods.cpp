/*
 * Serves the member's cart and favourites of an app: adding, paged listing and, for favourites,
 * removal. Each handler first resolves the request to a member with buyerOf, and the ids it
 * returns confine the SQL to that member's own rows. Adding also goes through productOnSale, while
 * listing and removing still work for a product that has gone off sale. The cart is read and then
 * written under the stock lock; a favourite is added or removed by one statement whose count of
 * changed rows decides the answer.
 */
#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/ProductCatalog.h"
#include "PlatformServer/methods/ShopValues.h"
#include "PlatformServer/methods/TextLimits.h"

namespace platform_server {

namespace {

using nlohmann::json;

using shop_values::buyerOf;
using shop_values::refused;

// A product of the app that is on sale.
std::optional<json> productOnSale(const json& request, MethodContext& context, long long appId) {
    // An unknown id, a product of another app and one off sale all come back as nullopt, so
    // callers answer the three alike. The appId bound here must be the one buyerOf has checked.
    auto productId = integerMember(request, "productId");
    if (!productId) return std::nullopt;
    auto rows = context.database.query(
        "SELECT id, productSum FROM products WHERE id = ? AND appId = ? AND onSale = 1", {*productId, appId});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

// business.ws saveShopping: a number of pieces of a product into the member's cart, no more than
// the stock.
json saveShopping(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    auto product = productOnSale(request, context, buyer->appId);
    if (!product) return refused("商品不存在或已下架");
    auto number = integerMember(request, "number");
    // The lower bound matters because the upsert below adds the number to the row: a negative one
    // would shrink the cart. The upper bound also keeps the sums below small, far from overflow.
    if (!number || *number < 1 || *number > shop_values::kMaxPieces) return refused("数量无效");
    const std::string note = textMember(request, "note");
    if (!text_limits::within(note, text_limits::kNote)) return refused("备注太长");
    // Read and written under the stock lock: adds at once cannot together pass the stock.
    std::lock_guard lock(shop_values::stockLock());
    // At most one row comes back, since a member has one cart row for each product; the ON
    // CONFLICT clause below rests on that same unique pair.
    const json held =
        context.database.query("SELECT number FROM shopping_cart WHERE memberId = ? AND productId = ?",
                               {buyer->memberId, (*product)["id"]});
    const long long inCart = held.empty() ? 0 : held[0]["number"].get<long long>();
    // The limit is for the row after the add: 998 in the cart and 1 more make 999 and pass, 998
    // and 3 make 1001 and are refused.
    if (inCart + *number > shop_values::kMaxPieces) return refused("购物车中该商品数量已达上限");
    // Pieces already in the cart count too: with a stock of 5 and 3 in the cart, another 3 make 6
    // and are refused, though 3 alone would fit. Adding to the cart does not lower productSum.
    if (inCart + *number > (*product)["productSum"].get<long long>()) return refused("库存不足");
    // excluded.number is the number of this request, so a row of 3 and an add of 2 become 5. The
    // update names only number: a row that exists keeps the note it was first given.
    context.database.run(
        "INSERT INTO shopping_cart (appId, memberId, productId, number, note) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (memberId, productId) DO UPDATE SET number = number + excluded.number",
        {buyer->appId, buyer->memberId, (*product)["id"], *number, note});
    return {{"retFlag", 1}, {"retMsg", "加入购物车成功！"}};
}

// business.ws myShoppingCare: a page of the member's cart with its count of rows, pieces and price.
json myShoppingCare(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    const auto page = requestedPage(request, 20);
    if (!page) return refused("分页参数无效");
    // The totals are taken over the whole cart, not over the page. For 2 pieces at 1250 cents and
    // 1 at 300 they are 2 rows, 3 pieces and 2800 cents, sent as "28.00". COALESCE turns the NULL
    // that SUM gives for an empty cart into 0, which the conversion to long long below needs.
    const json totals = context.database.query(
        "SELECT COUNT(*) AS rows, COALESCE(SUM(c.number), 0) AS pieces, "
        "COALESCE(SUM(c.number * p.priceCents), 0) AS cents FROM shopping_cart c JOIN products p ON p.id = "
        "c.productId "
        "WHERE c.memberId = ? AND c.appId = ?",
        {buyer->memberId, buyer->appId});
    // onSale is selected rather than filtered, so a product taken off sale stays visible in the
    // cart. The order by c.id keeps the pages from overlapping.
    const json rows = context.database.query(
        "SELECT c.id, c.productId, c.number, p.title, p.priceCents, p.picture, p.onSale FROM shopping_cart c "
        "JOIN products p ON p.id = c.productId WHERE c.memberId = ? AND c.appId = ? ORDER BY c.id LIMIT ? "
        "OFFSET ?",
        {buyer->memberId, buyer->appId, page->size, page->offset()});
    json items = json::array();
    // status is 0 for a product on sale and 1 otherwise, the reverse of what myFavorites sends.
    // The price is that of one piece, not multiplied by number.
    for (const auto& row : rows)
        items.push_back({{"id", row["id"]},
                         {"productId", row["productId"]},
                         {"title", row["title"]},
                         {"price", shop_values::money(row["priceCents"].get<long long>())},
                         {"number", row["number"]},
                         {"picPath", shop_values::publishedPicture(context, buyer->appId,
                                                                   row["picture"].get<std::string>())},
                         {"status", row["onSale"].get<long long>() == 1 ? 0 : 1}});
    // An aggregate without GROUP BY yields one row even when nothing matches, so the first element
    // exists for an empty cart too.
    const json& t = totals[0];
    return {{"retFlag", 1},
            {"count", t["rows"]},
            {"totalNumber", t["pieces"]},
            {"totalPrice", shop_values::money(t["cents"].get<long long>())},
            {"item", items}};
}

// member.ws saveFavorites: a product on sale among the member's favourites. One already kept is
// answered 0 with a message (the client then shows it as a favourite).
json saveFavorites(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    auto product = productOnSale(request, context, buyer->appId);
    if (!product) return refused("商品不存在或已下架");
    // The conflict clause makes a repeated add change no row, so the count tells a new favourite
    // from a kept one without a query beforehand and without a lock.
    const int added = context.database.run(
        "INSERT INTO product_favorites (appId, memberId, productId) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
        {buyer->appId, buyer->memberId, (*product)["id"]});
    if (added == 0) return refused("您已收藏过此商品");
    return {{"retFlag", 1}, {"retMsg", "收藏成功！"}};
}

// member.ws deleteFavoritesProduct: the product leaves the member's favourites.
json deleteFavoritesProduct(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    auto productId = integerMember(request, "productId");
    if (!buyer || !productId) return refused("会员不存在");
    // The product itself is not looked up, so a favourite can be removed after its product has
    // gone off sale.
    if (context.database.run("DELETE FROM product_favorites WHERE memberId = ? AND productId = ?",
                             {buyer->memberId, *productId}) == 0)
        return refused("该商品不在收藏夹中");
    return {{"retFlag", 1}, {"retMsg", "取消收藏成功！"}};
}

// member.ws myFavorites: a page of the member's favourites, newest first; status 1 on sale.
json myFavorites(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    if (!buyer) return refused("会员不存在");
    const auto page = requestedPage(request, 20);
    if (!page) return refused("分页参数无效");
    const json count =
        context.database.query("SELECT COUNT(*) AS n FROM product_favorites WHERE memberId = ? AND appId = ?",
                               {buyer->memberId, buyer->appId});
    // The favourite's own id is selected as favoriteId because the product columns already bring
    // an id, that of the product.
    const json rows =
        context.database.query(std::string("SELECT f.id AS favoriteId, ") + product_catalog::kProductColumns +
                                   " FROM product_favorites f JOIN products p ON p.id = f.productId WHERE "
                                   "f.memberId = ? AND f.appId = ? "
                                   "ORDER BY f.id DESC LIMIT ? OFFSET ?",
                               {buyer->memberId, buyer->appId, page->size, page->offset()});
    json items = json::array();
    for (const auto& product : rows) {
        // The ids are rearranged after listRow: favourite 7 of product 42 leaves with id 7 and
        // productId 42. deleteFavorites expects the first of them, deleteFavoritesProduct the
        // second.
        json row = product_catalog::listRow(context, product);
        row["productId"] = product["id"];
        row["id"] = product["favoriteId"];
        row["status"] = product["onSale"];
        row.erase("type");
        items.push_back(row);
    }
    return {{"retFlag", 1}, {"count", count[0]["n"]}, {"item", items}};
}

// member.ws deleteFavorites: one of the member's favourites by its own id.
json deleteFavorites(const json& request, MethodContext& context) {
    auto buyer = buyerOf(request, context);
    auto id = integerMember(request, "id");
    if (!buyer || !id) return refused("会员不存在");
    // Both conditions must hold, so the id of another member's favourite is answered just like one
    // that does not exist.
    if (context.database.run("DELETE FROM product_favorites WHERE id = ? AND memberId = ?",
                             {*id, buyer->memberId}) == 0)
        return refused("收藏不存在");
    return {{"retFlag", 1}, {"retMsg", "删除收藏成功！"}};
}

}  // namespace

// The handlers sit in the unnamed namespace, so other source files reach them only through these
// entries. The names are part of what clients call and must stay as they are, spelling included.
void registerProductShopMethods(MethodRegistry& registry) {
    registry.registerMethod("business.ws", "saveShopping", saveShopping);
    registry.registerMethod("business.ws", "myShoppingCare", myShoppingCare);
    registry.registerMethod("member.ws", "saveFavorites", saveFavorites);
    registry.registerMethod("member.ws", "deleteFavoritesProduct", deleteFavoritesProduct);
    registry.registerMethod("member.ws", "myFavorites", myFavorites);
    registry.registerMethod("member.ws", "deleteFavorites", deleteFavorites);
}

}  // namespace platform_server
