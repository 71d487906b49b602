/*
 * Answers the cms.ws requests about products and their comments. A handler reads its members from
 * the request, refuses what is missing or out of range, queries the database and shapes the rows
 * into a reply with retFlag. Product rows pass through listRow, so lists and the single product
 * share their members. Two things outlast a request: the counts and page keys that products leaves
 * in context.pages, and the commentId by which commentProduct ties a purchase to its comment and
 * which commentByUser reads later.
 */
#include <sstream>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/ProductCatalog.h"
#include "PlatformServer/methods/ShopValues.h"

namespace platform_server {

namespace {

using nlohmann::json;
using product_catalog::kProductColumns;
using product_catalog::listRow;

// A refusal is an ordinary reply. commentProduct, which writes, returns its refusals before the
// first write, so a refused comment leaves no rows behind.
json refused(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// The description as the client reads it: form encoding (a blank becomes "+", every byte but
// letters, digits and "-_.~" a percent escape).
std::string formEncoded(const std::string& text) {
    static const char* const hexDigits = "0123456789ABCDEF";
    std::string out;
    // The bytes are read unsigned: std::isalnum is undefined for negative values, and a negative c
    // >> 4 would index before hexDigits. Byte C3 gives 12 and 3, so "%C3".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hexDigits[c >> 4];
            out += hexDigits[c & 15];
        }
    }
    return out;
}

// How a products request orders its list: 0 as listed, 1 price up, 2 price down, 3 popularity,
// 4 sales. A page is read from the key [value, id] of the last row before it: `after` holds the rows
// past the key (?2 its value, ?3 its id), written so that an index of (sortId, column, id) finds them.
struct ProductOrder {
    // Ends in p.id for every order, so rows of equal price or sales keep one fixed sequence and a
    // page border can fall between them.
    const char* orderBy;
    // Selected as pageKey; its value in a page's last row becomes ?2 of the page after it.
    const char* column;
    // Is appended behind "AND", so an OR inside it needs its own parentheses. The order by id
    // alone leaves ?2 unused, as its key value is the id itself.
    const char* after;
};

// The caller checks the range 0 to 4 first; the index is not checked here.
const ProductOrder& productOrder(long long orderBy) {
    // Price up can compare (price, id) as one pair because both ascend. The descending orders mix
    // directions and need two tests. After key [500, 7] in price down, a row of 500 with id 9
    // follows (9 > 7) and so does 400 with id 2 (400 < 500), while 500 with id 3 is left out as
    // already listed.
    static const ProductOrder orders[] = {
        {" ORDER BY p.id ASC", "p.id", "p.id > ?3"},
        {" ORDER BY p.priceCents ASC, p.id ASC", "p.priceCents", "(p.priceCents, p.id) > (?2, ?3)"},
        {" ORDER BY p.priceCents DESC, p.id ASC", "p.priceCents",
         "p.priceCents <= ?2 AND (p.priceCents < ?2 OR p.id > ?3)"},
        {" ORDER BY p.popularity DESC, p.id ASC", "p.popularity",
         "p.popularity <= ?2 AND (p.popularity < ?2 OR p.id > ?3)"},
        {" ORDER BY p.soldCount DESC, p.id ASC", "p.soldCount",
         "p.soldCount <= ?2 AND (p.soldCount < ?2 OR p.id > ?3)"},
    };
    return orders[orderBy];
}

// cms.ws products: a page of the products of a sort in the asked order; type "1" (the gallery
// list) adds the sort's gallery products as item2 on the first page.
json products(const json& request, MethodContext& context) {
    auto sortId = integerMember(request, "sortId");
    if (!sortId) return refused("分类不存在");
    const auto page = requestedPage(request, 20);
    if (!page) return refused("分页参数无效");
    const long long orderBy = integerMember(request, "orderBy").value_or(0);
    // Keeps the index of productOrder within its five entries; a missing orderBy has already
    // become 0.
    if (orderBy < 0 || orderBy > 4) return refused("排序参数无效");
    const ProductOrder& order = productOrder(orderBy);
    // Sort and order are both part of the name, because a key taken from one order, say a price,
    // means nothing in another. Sort 12 by popularity is "cms.ws products 12 3".
    const std::string listName = "cms.ws products " + std::to_string(*sortId) + " " + std::to_string(orderBy);
    const auto known = context.pages.known(context.database, listName, *page);
    // Counts in the database only when no count is remembered. The condition must match that of
    // the select below, or count and rows would disagree.
    const long long count =
        known.count ? *known.count
                    : context.database
                          .query("SELECT COUNT(*) AS n FROM products WHERE sortId = ? AND onSale = 1",
                                 {*sortId})[0]["n"]
                          .get<long long>();
    const std::string select = std::string("SELECT ") + kProductColumns + ", " + order.column +
                               " AS pageKey FROM products p WHERE p.sortId = ?1 AND p.onSale = 1";
    // With a known key the query starts right behind the previous page's last row. Without one,
    // such as after a jump to a later page, OFFSET makes SQLite step over the skipped rows. Both
    // forms return the same sequence, since they share orderBy.
    const json rows =
        known.keyBefore
            ? context.database.query(select + " AND " + order.after + order.orderBy + " LIMIT ?4",
                                     {*sortId, (*known.keyBefore)[0], (*known.keyBefore)[1], page->size})
            : context.database.query(select + order.orderBy + " LIMIT ?2 OFFSET ?3",
                                     {*sortId, page->size, page->offset()});
    // The last row's [value, id] is the key for the next page, in the order in which ?2 and ?3 are
    // bound above. An empty page has no last row, and back() on it would be undefined, so it hands
    // over no key.
    context.pages.remember(context.database, listName, *page, count,
                           rows.empty()
                               ? std::nullopt
                               : std::optional(json::array({rows.back()["pageKey"], rows.back()["id"]})));
    json items = json::array();
    for (const auto& product : rows) items.push_back(listRow(context, product));
    json reply{{"retFlag", true}, {"count", count}, {"item", items}};
    // The gallery is not paged: page one carries all gallery products of the sort, whatever the
    // page size. The query leaves out null gallery pictures because get<std::string>() throws on
    // null.
    if (textMember(request, "type") == "1" && page->number == 1) {
        json gallery = json::array();
        for (const auto& product : context.database.query(
                 std::string("SELECT ") + kProductColumns +
                     " FROM products p WHERE p.sortId = ? AND p.onSale = 1 AND p.galleryPicture IS NOT NULL "
                     "ORDER BY p.id",
                 {*sortId})) {
            json row = listRow(context, product);
            row["galleryPic"] = shop_values::publishedPicture(context, product["appId"].get<long long>(),
                                                              product["galleryPicture"].get<std::string>());
            gallery.push_back(row);
        }
        reply["item2"] = gallery;
    }
    return reply;
}

// cms.ws product: one product on sale, with its pictures, stock, description and whether the
// member keeps it among his favourites.
json product(const json& request, MethodContext& context) {
    auto id = integerMember(request, "id");
    if (!id) return refused("商品不存在");
    const json rows = context.database.query(
        std::string("SELECT ") + kProductColumns + " FROM products p WHERE p.id = ? AND p.onSale = 1", {*id});
    if (rows.empty()) return refused("商品不存在或已下架");
    const json& p = rows[0];
    const long long appId = p["appId"].get<long long>();
    std::string pictures;
    std::stringstream names(p["pictures"].get<std::string>());
    // The names are stored in one text, parted by ";". Each is published on its own and joined
    // again the same way, so "a.jpg;b.jpg" gives two addresses. An empty text gives none, and a
    // trailing ";" adds no further name.
    for (std::string name; std::getline(names, name, ';');)
        pictures += (pictures.empty() ? "" : ";") + shop_values::publishedPicture(context, appId, name);
    const auto memberId = integerMember(request, "memberId");
    // A request without memberId is answered with false; the && also keeps the empty optional from
    // being read.
    const bool favourite =
        memberId &&
        !context.database
             .query("SELECT id FROM product_favorites WHERE memberId = ? AND productId = ?", {*memberId, *id})
             .empty();
    json reply = listRow(context, p);
    reply["retFlag"] = true;
    reply["productPic"] = pictures;
    reply["productSum"] = p["productSum"];
    reply["mainPara"] = formEncoded(p["description"].get<std::string>());
    reply["isFavorite"] = favourite;
    return reply;
}

// cms.ws commentList: a page of a product's comments, all or of one score, newest first, with the
// number of each score.
json commentList(const json& request, MethodContext& context) {
    auto productId = integerMember(request, "productId");
    if (!productId) return refused("商品不存在");
    const auto page = requestedPage(request, 20);
    if (!page) return refused("分页参数无效");
    const long long type = integerMember(request, "type").value_or(0);
    if (type < 0 || type > 3) return refused("评价类型无效");
    // In SQLite a comparison is 1 or 0, so SUM(score = 1) counts the good ones. The counts ignore
    // the asked type, so each reply carries all three.
    const json counts = context.database.query(
        "SELECT COUNT(*) AS allNum, SUM(score = 1) AS goodNum, SUM(score = 2) AS midNum, SUM(score = 3) AS "
        "badNum "
        "FROM product_comments WHERE productId = ?",
        {*productId});
    // A type of 0 switches the score test off. The id settles comments of the same second, which
    // could otherwise repeat or go missing between pages.
    const json rows = context.database.query(
        "SELECT score, userName, cTime, content, replyContent FROM product_comments "
        "WHERE productId = ? AND (? = 0 OR score = ?) ORDER BY cTime DESC, id DESC LIMIT ? OFFSET ?",
        {*productId, type, type, page->size, page->offset()});
    // SUM over no rows is NULL, not 0, so a product without comments needs this.
    auto number = [](const json& v) { return v.is_null() ? 0LL : v.get<long long>(); };
    const json& c = counts[0];
    // The length of the list as filtered, not of the page: for scores 1, 1 and 3 it is 3 for type
    // 0, 2 for type 1 and 0 for type 2.
    const long long listCount = type == 0   ? number(c["allNum"])
                                : type == 1 ? number(c["goodNum"])
                                : type == 2 ? number(c["midNum"])
                                            : number(c["badNum"]);
    return {{"retFlag", true},
            {"listCount", listCount},
            {"goodNum", number(c["goodNum"])},
            {"midNum", number(c["midNum"])},
            {"badNum", number(c["badNum"])},
            {"item", rows}};
}

// cms.ws commentByUser: the member's purchases waiting for a comment (type 0; id: the purchase) or
// commented (type 1; id: the comment, isReply: the shop has answered).
json commentByUser(const json& request, MethodContext& context) {
    auto userId = integerMember(request, "userId");
    if (!userId) return refused("会员不存在");
    const bool commented = textMember(request, "type") == "1";
    // Neither query asks for onSale, so a purchase stays listed after its product leaves the shop.
    // Both name their columns alike, so one loop can read either result.
    const json rows = context.database.query(
        commented
            ? "SELECT c.id AS id, p.title AS productName, p.appId, p.picture, "
              "(c.replyContent IS NOT NULL AND c.replyContent <> '') AS isReply FROM product_purchases b "
              "JOIN products p ON p.id = b.productId JOIN product_comments c ON c.id = b.commentId "
              "WHERE b.memberId = ? ORDER BY b.id"
            : "SELECT b.id AS id, p.title AS productName, p.appId, p.picture FROM product_purchases b "
              "JOIN products p ON p.id = b.productId WHERE b.memberId = ? AND b.commentId IS NULL "
              "ORDER BY b.id",
        {*userId});
    json items = json::array();
    for (const auto& row : rows) {
        json item{{"id", row["id"]},
                  {"productName", row["productName"]},
                  {"picPath", shop_values::publishedPicture(context, row["appId"].get<long long>(),
                                                            row["picture"].get<std::string>())}};
        // Only the query for commented purchases selects isReply, and reading it from the other
        // rows would be undefined. SQLite returns 0 or 1, which becomes a JSON boolean here.
        if (commented) item["isReply"] = row["isReply"].get<long long>() != 0;
        items.push_back(item);
    }
    return {{"retFlag", true}, {"count", items.size()}, {"item", items}};
}

// cms.ws commentProduct: the comment on a purchase that has none yet: score 1 to 3, 2 to 150
// characters.
json commentProduct(const json& request, MethodContext& context) {
    auto id = integerMember(request, "id");
    auto score = integerMember(request, "score");
    const std::string content = textMember(request, "content");
    if (!score || *score < 1 || *score > 3) return refused("评分无效");
    // Measured in UTF-16 units rather than bytes: "很好" has 6 bytes but length 2, and so just
    // passes.
    const size_t length = product_catalog::utf16Length(content);
    if (length < 2 || length > 150) return refused("心得内容长度不符合规定");
    // A missing id, an unknown purchase and a member whose status is not 0 all end in an empty
    // result and the same refusal.
    const json purchases =
        id ? context.database.query(
                 "SELECT b.id, b.productId, b.commentId, m.userName FROM product_purchases b "
                 "JOIN members m ON m.id = b.memberId WHERE b.id = ? AND m.status = 0",
                 {*id})
           : json::array();
    if (purchases.empty()) return refused("没有可评价的商品");
    const json& purchase = purchases[0];
    if (!purchase["commentId"].is_null()) return refused("该商品已评价");
    // The name is stored with the comment, and commentList reads it from there, so a later change
    // of the member's name leaves old comments as they were.
    context.database.run(
        "INSERT INTO product_comments (productId, purchaseId, userName, score, content, cTime) "
        "VALUES (?, ?, ?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))",
        {purchase["productId"], *id, purchase["userName"], *score, content});
    // Must follow the insert, as it finds the new comment by its purchaseId. This link is what
    // moves the purchase from waiting to commented in commentByUser and makes a second comment be
    // refused above.
    context.database.run(
        "UPDATE product_purchases SET commentId = (SELECT id FROM product_comments WHERE purchaseId = ?) "
        "WHERE id = ? AND commentId IS NULL",
        {*id, *id});
    return {{"retFlag", true}, {"retMsg", "发表评价成功！"}};
}

// cms.ws commentDetail: one comment by its id (interfaces).
json commentDetail(const json& request, MethodContext& context) {
    auto id = integerMember(request, "interfaces");
    const json rows =
        id ? context.database.query("SELECT score, content, replyContent FROM product_comments WHERE id = ?",
                                    {*id})
           : json::array();
    // A missing id has become an empty array, so it is refused like an unknown one before rows[0]
    // is read.
    if (rows.empty()) return refused("评价不存在");
    json reply = rows[0];
    reply["retFlag"] = true;
    return reply;
}

}  // namespace

// The strings are the names the handlers are registered under, apart from the function names; a
// handler not listed here is not registered.
void registerProductMethods(MethodRegistry& registry) {
    registry.registerMethod("cms.ws", "products", products);
    registry.registerMethod("cms.ws", "product", product);
    registry.registerMethod("cms.ws", "commentList", commentList);
    registry.registerMethod("cms.ws", "commentByUser", commentByUser);
    registry.registerMethod("cms.ws", "commentProduct", commentProduct);
    registry.registerMethod("cms.ws", "commentDetail", commentDetail);
}

}  // namespace platform_server
