/*
 * Answers the ad.ws calls of an app recommendation wall: paged app lists, the apps of a banner
 * subject, one app's details, and the recording of taps. Each handler checks the request's members
 * before it touches the database. The list and detail replies share appItem, which turns a row
 * selected with kAppColumns into JSON. Rows that download writes to rec_downloads come back as
 * part of the count that detail reports.
 */
#include <string>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"

namespace platform_server {

namespace {

// retFlag is a JSON boolean in these replies, while the cart and contact handlers answer success
// with the number 1.
nlohmann::json refused(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// The built app that asks ("appId") and the request's "type", which must be given.
bool validApp(const nlohmann::json& request) {
    return integerMember(request, "appId") && !textMember(request, "type").empty() &&
           requestMember(request, "type")->is_string();
}

// Joins the two strings with nothing between them, so one of them must carry the slash. The path
// must be a JSON string: get<std::string>() throws on null.
std::string served(const MethodContext& context, const nlohmann::json& path) {
    return context.baseUrl + path.get<std::string>();
}

// appItem reads these columns by name, so a column dropped here breaks the replies built from it.
// The prefix requires rec_apps to carry the alias "a" in the query.
constexpr const char* kAppColumns =
    "a.id, a.name, a.iconUrl, a.score, a.summary, a.feature, a.isFree, a.price, a.link";

// An app item of a list reply.
nlohmann::json appItem(const nlohmann::json& row, const MethodContext& context) {
    // The icon path gets the base address, but link goes out as stored. isFree is stored as a
    // number and becomes a boolean: 0 gives false, 1 gives true.
    return {{"id", row["id"]},
            {"name", row["name"]},
            {"iconUrl", served(context, row["iconUrl"])},
            {"score", row["score"]},
            {"summary", row["summary"]},
            {"feature", row["feature"]},
            {"isFree", row["isFree"].get<long long>() != 0},
            {"price", row["price"]},
            {"link", row["link"]}};
}

// Banners are chosen by list name and are not paged: each page of a wall list carries the full
// set.
nlohmann::json subjects(const std::string& list, const MethodContext& context) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& row : context.database.query(
             "SELECT id, picUrl, appId FROM rec_subjects WHERE list = ? ORDER BY position", {list}))
        out.push_back(
            {{"id", row["id"]}, {"appId", row["appId"]}, {"picUrl", served(context, row["picUrl"])}});
    return out;
}

// A list of the wall, page by page, with the list's banner subjects.
MethodHandler wallList(std::string list, std::string where, std::string order) {
    // where and order become part of the SQL text, so they must be fixed strings such as those in
    // registerAdMethods, not request data. Both statements are built once, at registration, and
    // the handler keeps copies.
    const std::string count = "SELECT COUNT(*) AS n FROM rec_apps a WHERE " + where;
    const std::string page = std::string("SELECT ") + kAppColumns + " FROM rec_apps a WHERE " + where +
                             " ORDER BY " + order + " LIMIT ? OFFSET ?";
    return [list, count, page](const nlohmann::json& request, MethodContext& context) -> nlohmann::json {
        if (!validApp(request)) return refused("参数无效");
        const auto paging = requestedPage(request);
        if (!paging) return refused("分页参数无效");
        nlohmann::json items = nlohmann::json::array();
        for (const auto& row : context.database.query(page, {paging->size, paging->offset()}))
            items.push_back(appItem(row, context));
        // count covers the whole list, not this page: with 45 matching apps and a page size of 20,
        // the page at offset 40 has 5 items and count 45.
        return {{"retFlag", true},
                {"retMsg", ""},
                {"count", context.database.query(count)[0]["n"]},
                {"item", items},
                {"subject", subjects(list, context)}};
    };
}

// The apps of one subject; a row that stands for another subject carries its id as "appId".
nlohmann::json subjectApp(const nlohmann::json& request, MethodContext& context) {
    if (!validApp(request)) return refused("参数无效");
    const auto subjectId = integerMember(request, "subjectId");
    if (!subjectId) return refused("专题无效");
    const auto paging = requestedPage(request);
    if (!paging) return refused("分页参数无效");
    auto& db = context.database;
    const auto count =
        db.query("SELECT COUNT(*) AS n FROM rec_subject_items WHERE subjectId = ?", {*subjectId});
    nlohmann::json items = nlohmann::json::array();
    // The LEFT JOIN keeps rows that point to another subject and have no app; their app columns
    // are null.
    for (const auto& row :
         db.query(std::string("SELECT s.subjectRef, ") + kAppColumns +
                      ", (SELECT picUrl FROM rec_subjects WHERE id = s.subjectRef) AS subjectPic"
                      " FROM rec_subject_items s LEFT JOIN rec_apps a ON a.id = s.recAppId"
                      " WHERE s.subjectId = ? ORDER BY s.position LIMIT ? OFFSET ?",
                  {*subjectId, paging->size, paging->offset()})) {
        // A row with a subjectRef must not reach appItem, where a null iconUrl would throw. It
        // gets id 0 and a subject id in appId, the reverse of an ordinary item, which keeps its
        // own id and gets appId 0.
        if (!row["subjectRef"].is_null()) {
            items.push_back(
                {{"id", 0},
                 {"appId", row["subjectRef"]},
                 {"name", "更多专题"},
                 {"iconUrl", row["subjectPic"].is_null() ? "" : served(context, row["subjectPic"])},
                 {"score", 0},
                 {"summary", "点击查看专题中的应用"},
                 {"feature", 0},
                 {"isFree", true},
                 {"price", "0"},
                 {"link", ""}});
            continue;
        }
        auto item = appItem(row, context);
        item["appId"] = 0;
        items.push_back(item);
    }
    return {{"retFlag", true}, {"retMsg", ""}, {"count", count[0]["n"]}, {"item", items}};
}

// One app with its screenshots and related apps.
nlohmann::json detail(const nlohmann::json& request, MethodContext& context) {
    if (!validApp(request)) return refused("参数无效");
    const auto id = integerMember(request, "id");
    if (!id) return refused("应用无效");
    auto& db = context.database;
    // downCount is the stored number plus the taps recorded by download: 100 stored and 3 rows in
    // rec_downloads give 103.
    const auto rows = db.query(
        std::string("SELECT ") + kAppColumns +
            ", a.sortName, a.fileSize, a.downUrl, a.detail,"
            " a.downCount + (SELECT COUNT(*) FROM rec_downloads d WHERE d.recAppId = a.id) AS downCount"
            " FROM rec_apps a WHERE a.id = ?",
        {*id});
    if (rows.empty()) return refused("应用不存在");
    const auto& row = rows[0];
    nlohmann::json reply = appItem(row, context);
    reply["retFlag"] = true;
    reply["retMsg"] = "";
    for (const char* key : {"sortName", "fileSize", "downUrl", "detail", "downCount"}) reply[key] = row[key];
    reply["images"] = nlohmann::json::array();
    for (const auto& image :
         db.query("SELECT picUrl FROM rec_images WHERE recAppId = ? ORDER BY position", {*id}))
        reply["images"].push_back({{"picUrl", served(context, image["picUrl"])}});
    reply["recommend"] = nlohmann::json::array();
    for (const auto& related : db.query("SELECT a.id, a.name, a.iconUrl FROM rec_related r JOIN rec_apps a"
                                        " ON a.id = r.relatedId WHERE r.recAppId = ? ORDER BY r.position",
                                        {*id}))
        reply["recommend"].push_back({{"id", related["id"]},
                                      {"name", related["name"]},
                                      {"iconUrl", served(context, related["iconUrl"])}});
    return reply;
}

// A tap on an app's download button.
nlohmann::json download(const nlohmann::json& request, MethodContext& context) {
    const auto appId = integerMember(request, "appId");
    const auto id = integerMember(request, "id");
    const nlohmann::json* imei = requestMember(request, "imei");
    // validApp also proves that appId holds a value, which the insert below dereferences.
    if (!validApp(request) || !id || !imei || !imei->is_string()) return refused("参数无效");
    if (context.database.query("SELECT id FROM rec_apps WHERE id = ?", {*id}).empty())
        return refused("应用不存在");
    context.database.run("INSERT INTO rec_downloads (appId, recAppId, imei) VALUES (?, ?, ?)",
                         {*appId, *id, *imei});
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

// A tap on the recommendation button of an app ("type" "1").
nlohmann::json index(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!validApp(request)) return refused("参数无效");
    // The imei comes from context.header here, whereas download requires it in the request itself.
    context.database.run("INSERT INTO ad_clicks (appId, type, imei) VALUES (?, ?, ?)",
                         {*appId, textMember(request, "type"), context.header("imei")});
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

}  // namespace

void registerAdMethods(MethodRegistry& registry) {
    registry.registerMethod("ad.ws", "index", index);
    // The first argument picks the banners, the second filters the apps and the third sorts them.
    // Here apps without a rank are left out.
    registry.registerMethod("ad.ws", "recommend",
                            wallList("recommend", "a.recommendRank IS NOT NULL", "a.recommendRank"));
    // The condition 1 is true for each row, so no app is left out. a.id settles equal download
    // counts, which keeps the order the same from page to page.
    registry.registerMethod("ad.ws", "downTop", wallList("downTop", "1", "a.downCount DESC, a.id"));
    registry.registerMethod("ad.ws", "need", wallList("need", "a.needRank IS NOT NULL", "a.needRank"));
    registry.registerMethod("ad.ws", "subjectApp", subjectApp);
    registry.registerMethod("ad.ws", "detail", detail);
    registry.registerMethod("ad.ws", "download", download);
}

}  // namespace platform_server
