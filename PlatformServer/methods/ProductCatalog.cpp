/*
 * Turns product rows into the form that lists carry, and runs the title search. A query selects
 * kProductColumns, and listRow reads those columns by name to shape one product. search joins the
 * two: one filter gives both the total and the page of rows. The sort lists and the single product
 * in ProductMethods.cpp build on the same pair.
 */
#include "PlatformServer/methods/ProductCatalog.h"

#include "PlatformServer/Paging.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/ShopValues.h"

namespace platform_server::product_catalog {

using nlohmann::json;

// The columns name their table p, so a query must use that alias. A column that listRow reads must
// stay here, since reading an absent key of a const json is undefined.
const char* const kProductColumns =
    "p.id, p.appId, p.title, p.priceCents, p.oriPriceCents, p.isRebate, p.type, p.productSum, p.soldCount, "
    "p.picture, p.pictures, p.picWidth, p.picHeight, p.galleryPicture, p.onSale, p.description, "
    "(SELECT COUNT(*) FROM product_comments c WHERE c.productId = p.id) AS commentCount";

json listRow(MethodContext& context, const json& product) {
    const long long appId = product["appId"].get<long long>();
    const long long cents = product["priceCents"].get<long long>();
    const json& ori = product["oriPriceCents"];
    json row{
        {"id", product["id"]},
        {"title", product["title"]},
        {"price", shop_values::money(cents)},
        {"picPath", shop_values::publishedPicture(context, appId, product["picture"].get<std::string>())},
        {"isRebate", product["isRebate"]},
        {"soldCount", product["soldCount"]},
        {"type", product["type"]},
        {"commentCount", product["commentCount"]}};
    // A product without a discount has no pre-discount price.
    if (!ori.is_null()) row["oriPrice"] = shop_values::money(ori.get<long long>());
    if (!product["picWidth"].is_null() && !product["picHeight"].is_null()) {
        row["picWidth"] = product["picWidth"];
        row["picHeight"] = product["picHeight"];
    }
    return row;
}

std::optional<json> search(const json& request, MethodContext& context) {
    const auto page = requestedPage(request, 20);
    if (!page) return std::nullopt;
    const std::string appId = context.header("appId");
    const std::string keyword = textMember(request, "keyWord");
    // The count and the page share this filter, so both speak of the same rows. instr takes "%"
    // and "_" as plain characters and respects case.
    const std::string where =
        " FROM products p WHERE CAST(p.appId AS TEXT) = ?1 AND p.onSale = 1 AND (?2 = '' OR instr(p.title, "
        "?2) > 0)";
    const json count = context.database.query("SELECT COUNT(*) AS n" + where, {appId, keyword});
    json items = json::array();
    for (const auto& product : context.database.query(
             std::string("SELECT ") + kProductColumns + where + " ORDER BY p.id LIMIT ?3 OFFSET ?4",
             {appId, keyword, page->size, page->offset()}))
        items.push_back(listRow(context, product));
    return json{{"productCount", count[0]["n"]}, {"productItems", items}};
}

size_t utf16Length(const std::string& text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        // A lead byte from F0 up starts a four-byte character, a surrogate pair in UTF-16: "é" (C3
        // A9) counts 1, an emoji (F0 9F 98 80) counts 2.
        units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

}  // namespace platform_server::product_catalog
