/*
 * Lists, adds and removes the news items that a member keeps as favourites. Each handler first
 * calls memberOfApp; once that has returned true, appId and memberId are known to be present and
 * are dereferenced without another test, so the check must stay first. A listed row goes through
 * news_records::listItem, and its fields are then renamed for this reply.
 */
#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/NewsRecords.h"

namespace platform_server {

namespace {

// The member of the app that a request names with appId and memberId.
bool memberOfApp(const nlohmann::json& request, MethodContext& context) {
    const auto appId = integerMember(request, "appId"), memberId = integerMember(request, "memberId");
    // The query runs only when both ids are present, since && stops at the first empty one. A
    // disabled member (status other than 0) is treated like an unknown one.
    return appId && memberId &&
           !context.database
                .query("SELECT 1 FROM members WHERE id = ? AND appId = ? AND status = 0", {*memberId, *appId})
                .empty();
}

// member.ws newsFavorites: the member's favourite items, newest favourite first.
nlohmann::json newsFavorites(const nlohmann::json& request, MethodContext& context) {
    const auto page = requestedPage(request, 1000);
    if (!page) return {{"retFlag", false}, {"retMsg", "分页参数无效"}};
    if (!memberOfApp(request, context)) return {{"retFlag", false}, {"retMsg", "请先登录"}};
    // The order counts: the count query binds this list as it stands, appId first and memberId
    // second.
    const std::vector<nlohmann::json> who{*integerMember(request, "appId"),
                                          *integerMember(request, "memberId")};
    const auto count = context.database.query(
        "SELECT count(*) AS c FROM news_favorites WHERE appId = ? AND memberId = ?", who)[0]["c"];
    nlohmann::json items = nlohmann::json::array();
    // The news table must be called n, as kNewsColumns names its columns that way. The f inside
    // its collectCount subquery is that subquery's own and hides the f joined here, so
    // collectCount covers the favourites of all members. Favourite times have whole seconds, so
    // n.id settles ties and keeps the order the same from page to page.
    for (const auto& row :
         context.database.query(std::string("SELECT ") + news_records::kNewsColumns +
                                    ", f.createTime AS favouredAt FROM news_favorites f "
                                    "JOIN news n ON n.id = f.newsId WHERE f.appId = ? AND f.memberId = ? "
                                    "ORDER BY f.createTime DESC, n.id DESC LIMIT ? OFFSET ?",
                                {who[0], who[1], page->size, page->offset()})) {
        const auto item = news_records::listItem(context, row);
        // Same values under other names: id goes out as newsId, title as name and picUrl as
        // picPath. createTime is that of the news item, not the time it was made a favourite.
        items.push_back({{"newsId", item["id"]},
                         {"name", item["title"]},
                         {"note", item["note"]},
                         {"content", item["content"]},
                         {"picPath", item["picUrl"]},
                         {"shareCount", item["shareCount"]},
                         {"commentCount", item["commentCount"]},
                         {"createTime", item["createTime"]},
                         {"type", item["type"]},
                         {"collectCount", item["collectCount"]},
                         {"browseCount", item["browseCount"]}});
    }
    return {{"retFlag", true}, {"count", count}, {"item", items}};
}

// member.ws saveNewsFavorites: retFlag 1 kept, 0 with a message when it is kept already or refused.
nlohmann::json saveNewsFavorites(const nlohmann::json& request, MethodContext& context) {
    if (!memberOfApp(request, context)) return {{"retFlag", 0}, {"retMsg", "请先登录"}};
    const auto newsId = integerMember(request, "newsId");
    // The item must exist before it is kept, because the listing joins with news and would not
    // show a favourite without one.
    if (!newsId || context.database.query("SELECT 1 FROM news WHERE id = ?", {*newsId}).empty())
        return {{"retFlag", 0}, {"retMsg", "资讯不存在"}};
    // Leans on the table's uniqueness rule: a favourite that is there already is ignored and no
    // row changes, so 0 means "kept already". Test and insert are one statement, which leaves no
    // gap for a second request.
    const bool added =
        context.database.run(
            "INSERT OR IGNORE INTO news_favorites (appId, memberId, newsId, createTime) "
            "VALUES (?, ?, ?, datetime('now'))",
            {*integerMember(request, "appId"), *integerMember(request, "memberId"), *newsId}) > 0;
    if (!added) return {{"retFlag", 0}, {"retMsg", "已收藏过该资讯"}};
    return {{"retFlag", 1}, {"retMsg", "收藏成功"}};
}

// member.ws deleteNewsFavorites.
nlohmann::json deleteNewsFavorites(const nlohmann::json& request, MethodContext& context) {
    if (!memberOfApp(request, context)) return {{"retFlag", false}, {"retMsg", "请先登录"}};
    const auto newsId = integerMember(request, "newsId");
    // The number of deleted rows is the test: 0 means the item was not among this member's
    // favourites. A missing newsId stops the condition before it is dereferenced.
    if (!newsId || context.database.run(
                       "DELETE FROM news_favorites WHERE appId = ? AND memberId = ? AND newsId = ?",
                       {*integerMember(request, "appId"), *integerMember(request, "memberId"), *newsId}) == 0)
        return {{"retFlag", false}, {"retMsg", "该资讯不在收藏中"}};
    return {{"retFlag", true}, {"retMsg", "取消收藏成功"}};
}

}  // namespace

void registerNewsFavoriteMethods(MethodRegistry& registry) {
    registry.registerMethod("member.ws", "newsFavorites", newsFavorites);
    registry.registerMethod("member.ws", "saveNewsFavorites", saveNewsFavorites);
    registry.registerMethod("member.ws", "deleteNewsFavorites", deleteNewsFavorites);
}

}  // namespace platform_server
