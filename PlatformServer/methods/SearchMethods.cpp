/*
 * Answers one search method for news, products or both. searchType picks the path: news goes
 * through searchedColumns to get the column ids and then through one filter for both count and
 * page, products are left to product_catalog::search. For both, the news fields are added to the
 * products' reply under their own keys. The two halves read the same request, so they share its
 * keyword and paging.
 */
#include <sstream>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/NewsRecords.h"
#include "PlatformServer/methods/ProductCatalog.h"

namespace platform_server {

namespace {

// The news columns a search bar names in item: whole numbers, or texts of them, or objects whose
// "interfaces" lists them ("101,102"); none named: every column of the app in the appId header.
nlohmann::json searchedColumns(const nlohmann::json& request, MethodContext& context) {
    nlohmann::json ids = nlohmann::json::array();
    // Each piece is wrapped in a small object because integerMember reads a member of an object.
    // Pieces it cannot read as a whole number are skipped: "101,x,102" adds 101 and 102.
    auto add = [&](const std::string& list) {
        std::stringstream in(list);
        for (std::string piece; std::getline(in, piece, ',');)
            if (auto id = integerMember(nlohmann::json{{"id", piece}}, "id")) ids.push_back(*id);
    };
    const nlohmann::json* item = requestMember(request, "item");
    if (item && item->is_array()) {
        for (const auto& source : *item) {
            if (source.is_number_integer())
                ids.push_back(source);
            else if (source.is_string())
                add(source.get<std::string>());
            else if (source.is_object())
                add(textMember(source, "interfaces"));
        }
    }
    // Also taken when item was sent but held no usable id. The header is text, so appId is cast to
    // text for the comparison.
    if (ids.empty())
        for (const auto& row : context.database.query(
                 "SELECT id FROM news_columns WHERE CAST(appId AS TEXT) = ?", {context.header("appId")}))
            ids.push_back(row["id"]);
    return ids;
}

// cms.ws search, news (searchType "2"): the items whose title or summary holds the keyword,
// newest first; an empty keyword finds every item.
nlohmann::json searchNews(const nlohmann::json& request, MethodContext& context) {
    const auto page = requestedPage(request, 20);
    if (!page) return {{"retFlag", false}, {"retMsg", "分页参数无效"}};
    const std::string keyWord = textMember(request, "keyWord");
    const nlohmann::json columns = searchedColumns(request, context);
    // Used by the count and the page query alike, so infoCount fits the items. Numbered parameters
    // let ?2 stand in three places with one bound value, and json_each spreads the id array, of
    // whatever length, from the single ?1. instr looks for the keyword literally: % and _ are no
    // wildcards, and case counts.
    const std::string where =
        " FROM news n WHERE n.columnId IN (SELECT value FROM json_each(?1)) AND "
        "(?2 = '' OR instr(n.title, ?2) > 0 OR instr(n.note, ?2) > 0)";
    const auto count = context.database.query("SELECT count(*) AS c" + where, {columns, keyWord})[0]["c"];
    nlohmann::json items = nlohmann::json::array();
    // ?3 and ?4 carry on the numbering of the shared text, so the bound values must keep this
    // order.
    for (const auto& row : context.database.query(std::string("SELECT ") + news_records::kNewsColumns +
                                                      where + " ORDER BY n.id DESC LIMIT ?3 OFFSET ?4",
                                                  {columns, keyWord, page->size, page->offset()})) {
        const auto item = news_records::listItem(context, row);
        items.push_back({{"id", item["id"]},
                         {"title", item["title"]},
                         {"note", item["note"]},
                         {"content", item["content"]},
                         {"picUrl", item["picUrl"]},
                         {"createTime", item["createTime"]}});
    }
    return {{"retFlag", true}, {"infoCount", count}, {"infoItems", items}};
}

// cms.ws search: "2" news, "1" products (ProductCatalog), "0" both at once (the page's search bar).
nlohmann::json search(const nlohmann::json& request, MethodContext& context) {
    const std::string type = textMember(request, "searchType");
    if (type == "2") return searchNews(request, context);
    if (type != "1" && type != "0") return {{"retFlag", false}, {"retMsg", "不支持的搜索类型"}};
    // Without a result the call ends here, before any news is searched, even for type "0".
    auto products = product_catalog::search(request, context);
    if (!products) return {{"retFlag", false}, {"retMsg", "分页参数无效"}};
    nlohmann::json reply = *products;
    reply["retFlag"] = true;
    if (type == "0") {
        const nlohmann::json news = searchNews(request, context);
        // The defaults cover a news reply that was refused and has neither key: the client then
        // gets 0 and an empty list beside the products.
        reply["infoCount"] = news.value("infoCount", nlohmann::json(0));
        reply["infoItems"] = news.value("infoItems", nlohmann::json::array());
    }
    return reply;
}

}  // namespace

void registerSearchMethods(MethodRegistry& registry) {
    registry.registerMethod("cms.ws", "search", search);
}

}  // namespace platform_server
