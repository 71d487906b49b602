/*
 * Serves the forum: lists and shows topics, pages through floors and replies, and lets members
 * like, collect, answer and delete. Each handler reads its parameters from the request, refuses
 * bad ones before it changes anything, and then works directly on the database; small helpers
 * supply the SQL pieces and JSON objects that several replies share. Topics own floors
 * (forum_comments) and floors own replies, so a deletion removes what hangs on a row before the
 * row itself. A userId is required where a member's own data is read or changed, while the topic
 * and floor pages also answer without one.
 */
#include <ctime>
#include <map>
#include <string>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/methods/TextLimits.h"

namespace platform_server {

namespace {

using json = nlohmann::json;

// The handlers return this for expected failures, and nothing has been changed when they do.
json refused(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// The year comes first and all fields are zero-padded, so comparing two such texts also compares
// their times; the queries below sort and filter subTime that way. localtime_r fills the caller's
// struct instead of a buffer shared between threads.
std::string localTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

// Ids travel as texts; the forum keeps them as numbers.
std::string idText(const json& value) {
    // A text passes through unchanged. Anything that is neither number nor text, such as null,
    // makes get throw, so the column must be filled.
    return value.is_number() ? std::to_string(value.get<long long>()) : value.get<std::string>();
}

// A name in forum_people wins over one in members, and an id found in neither gives an empty text
// instead of null. Both %s take the same column.
const char* const kPerson =
    "COALESCE((SELECT userName FROM forum_people WHERE userId = %s), "
    "(SELECT userName FROM members WHERE id = %s), '')";

// The column is pasted into the SQL as text, so it must be a name written in the code and not a
// value from a request. snprintf cuts at 255 characters, which would break the statement, so the
// column name has to stay short.
std::string personName(const std::string& column) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, kPerson, column.c_str(), column.c_str());
    return buffer;
}

// A missing or empty path gives an empty text, so the client does not receive the bare base
// address as a picture.
std::string headUrl(MethodContext& context, const json& path) {
    return path.is_string() && !path.get<std::string>().empty() ? context.baseUrl + path.get<std::string>()
                                                                : "";
}

// The pictures of the owners, by owner id: [{imgUrl, width, height}] in order.
std::map<long long, json> picturesOf(MethodContext& context, const std::string& kind, const json& ids) {
    // One query fetches the pictures of a whole page. The ids travel as one JSON array text that
    // json_each unfolds, so a single placeholder serves any number of them, and an empty array
    // matches nothing. The kind is needed because a topic and a floor may have the same number. An
    // owner without pictures gets no entry in the map, which is why callers test count first.
    std::map<long long, json> out;
    for (const json& row : context.database.query(
             "SELECT ownerId, path, width, height FROM forum_pictures WHERE ownerKind = ? AND ownerId IN "
             "(SELECT value FROM json_each(?)) ORDER BY ownerId, seq",
             {kind, ids.dump()})) {
        json& list = out[row["ownerId"].get<long long>()];
        if (list.is_null()) list = json::array();
        list.push_back({{"imgUrl", context.baseUrl + row["path"].get<std::string>()},
                        {"width", row["width"]},
                        {"height", row["height"]}});
    }
    return out;
}

// Expects a row selected with kReplyColumns.
json replyObject(const json& row) {
    return {{"replyId", idText(row["replyId"])}, {"userId", idText(row["userId"])},
            {"userName", row["userName"]},       {"replyName", row["replyName"]},
            {"content", row["content"]},         {"subTime", row["subTime"]}};
}

// A query that uses these columns must give forum_replies the alias r.
const std::string kReplyColumns = "r.replyId, r.commentId, r.userId, " + personName("r.userId") +
                                  " AS userName, r.replyName, r.content, r.subTime";

// The common lookup for one topic, also used to test that it exists. The counts are computed from
// their tables on each call, so no stored counter has to be kept in step when a floor or like is
// added or removed. The join means that a topic whose forum has no row counts as absent.
std::optional<json> topicRow(MethodContext& context, long long topicId) {
    auto rows = context.database.query(
        "SELECT t.topicId, t.tiebaId, t.userId, t.subTime, t.title, t.content, t.goodBase, f.name AS "
        "tiebaName, " +
            personName("t.userId") +
            " AS userName, (SELECT headUrl FROM forum_people WHERE userId = t.userId) AS headUrl, "
            "(SELECT COUNT(*) FROM forum_comments WHERE topicId = t.topicId) AS commentNum, "
            "(SELECT COUNT(*) FROM forum_likes WHERE topicId = t.topicId) AS likes, "
            "(SELECT COUNT(*) FROM forum_pictures WHERE ownerKind = 'topic' AND ownerId = t.topicId) AS "
            "imgNum "
            "FROM forum_topics t JOIN forums f ON f.tiebaId = t.tiebaId WHERE t.topicId = ?",
        {topicId});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

// A reader who is not logged in simply has no matching row, so the topic shows as not liked.
bool likes(MethodContext& context, long long topicId, const std::string& userId) {
    return !context.database
                .query("SELECT 1 FROM forum_likes WHERE topicId = ? AND userId = ?", {topicId, userId})
                .empty();
}

// The topic's keys as the list and the detail give them.
json topicObject(MethodContext& context, const json& row, const std::string& userId) {
    const long long topicId = row["topicId"].get<long long>();
    // Ids and counts go out as texts. goodNum adds the stored base to the likes really given: a
    // base of 120 and 3 likes give "123". isGood tells whether this reader is among them.
    return {{"topicId", idText(row["topicId"])},
            {"tiebaId", idText(row["tiebaId"])},
            {"userId", idText(row["userId"])},
            {"userName", row["userName"]},
            {"subTime", row["subTime"]},
            {"headUrl", headUrl(context, row["headUrl"])},
            {"title", row["title"]},
            {"content", row["content"]},
            {"commentNum", std::to_string(row["commentNum"].get<long long>())},
            {"goodNum", std::to_string(row["goodBase"].get<long long>() + row["likes"].get<long long>())},
            {"isGood", likes(context, topicId, userId) ? "1" : "0"},
            {"imgNum", std::to_string(row["imgNum"].get<long long>())}};
}

// The member a write is made for: he must be a member of the forum's app.
bool isMember(MethodContext& context, const std::string& userId) {
    // An empty id is turned away without a query. A person may stand in either table, under userId
    // in forum_people and under id in members.
    if (userId.empty()) return false;
    return !context.database
                .query("SELECT 1 FROM forum_people WHERE userId = ? UNION SELECT 1 FROM members WHERE id = ?",
                       {userId, userId})
                .empty();
}

// 1. The topics of a forum, pinned ones in itemTop.
json topicList(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const auto tiebaId = integerMember(request, "tiebaId");
    if (!page || !tiebaId) return refused("参数无效");
    const std::string userId = textMember(request, "userId");
    json items = json::array(), ids = json::array();
    // The forum is part of the name, so that the remembered count and position of one forum are
    // not used for another.
    const std::string listName = "tieba.ws topicList " + std::to_string(*tiebaId);
    // What is remembered for this page saves work: a known count replaces the COUNT query, and a
    // known key replaces the OFFSET. Each may be absent on its own.
    const auto known = context.pages.known(context.database, listName, *page);
    const long long count =
        known.count
            ? *known.count
            : context.database
                  .query("SELECT COUNT(*) AS n FROM forum_topics WHERE tiebaId = ?", {*tiebaId})[0]["n"]
                  .get<long long>();
    // With the key, SQLite can start right below the given topicId; with OFFSET it must step over
    // all earlier rows. Both branches sort by topicId descending, which they must share for the
    // pages to join without gaps or repeats.
    auto rows = known.keyBefore
                    ? context.database.query(
                          "SELECT t.topicId FROM forum_topics t WHERE t.tiebaId = ? AND t.topicId < ? "
                          "ORDER BY t.topicId DESC LIMIT ?",
                          {*tiebaId, *known.keyBefore, page->size})
                    : context.database.query(
                          "SELECT t.topicId FROM forum_topics t WHERE t.tiebaId = ? ORDER BY t.topicId "
                          "DESC LIMIT ? OFFSET ?",
                          {*tiebaId, page->size, page->offset()});
    // The last row has the lowest topicId of this page, the bound below which the next page
    // begins. An empty page has no such key.
    context.pages.remember(context.database, listName, *page, count,
                           rows.empty() ? std::nullopt : std::optional(rows.back()["topicId"]));
    for (const json& row : rows) ids.push_back(row["topicId"]);
    // Fetched once for all topics of the page, instead of once per topic in the loop.
    auto pictures = picturesOf(context, "topic", ids);
    for (const json& id : ids) {
        auto row = topicRow(context, id.get<long long>());
        json topic = topicObject(context, *row, userId);
        json all = pictures.count(id.get<long long>()) ? pictures[id.get<long long>()] : json::array();
        json thumbs = json::array();
        // At most three thumbnails are given: a topic with five pictures has three entries in
        // miniImgUrl and all five in imgUrlItem.
        for (size_t i = 0; i < all.size() && i < 3; ++i) thumbs.push_back({{"imgUrl", all[i]["imgUrl"]}});
        topic["miniImgUrl"] = thumbs;
        topic["imgUrlItem"] = all;
        items.push_back(topic);
    }
    // The pinned topics do not depend on the page, so they come with each one. They are not taken
    // out of item, where they also appear at their normal place.
    json top = json::array();
    for (const json& row : context.database.query(
             "SELECT topicId, title FROM forum_topics WHERE tiebaId = ? AND pinned = 1 ORDER BY topicId",
             {*tiebaId}))
        top.push_back({{"topicId", idText(row["topicId"])}, {"title", row["title"]}});
    return {{"retFlag", true},
            {"count", count},
            {"tiebaId", std::to_string(*tiebaId)},
            {"itemTop", top},
            {"item", items}};
}

// 2. Like ("1") or take the like back ("0").
json clickGood(const json& request, MethodContext& context) {
    const std::string userId = textMember(request, "userId"), type = textMember(request, "type");
    const auto topicId = integerMember(request, "topicId");
    if (!isMember(context, userId)) return refused("请先登录");
    if (!topicId || !topicRow(context, *topicId)) return refused("该贴子不存在");
    // OR IGNORE lets a repeated like succeed without an error when the pair is already stored, and
    // taking back a like that is not there succeeds as well. A client may therefore repeat either
    // call. Any other type is refused before a write.
    if (type == "1")
        context.database.run("INSERT OR IGNORE INTO forum_likes (topicId, userId) VALUES (?, ?)",
                             {*topicId, userId});
    else if (type == "0")
        context.database.run("DELETE FROM forum_likes WHERE topicId = ? AND userId = ?", {*topicId, userId});
    else
        return refused("参数无效");
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

// The messages of a member: floors on his topics (replyId 0) and replies to his floors, newest first.
const std::string kMessages =
    "SELECT t.tiebaId, f.name AS tiebaName, t.topicId, c.commentId, 0 AS replyId, c.userId, c.subTime, "
    "c.content, t.title AS myContent FROM forum_comments c JOIN forum_topics t ON t.topicId = c.topicId "
    "JOIN forums f ON f.tiebaId = t.tiebaId WHERE t.userId = ?1 AND c.userId <> ?1 "
    "UNION ALL "
    "SELECT t.tiebaId, f.name, t.topicId, c.commentId, r.replyId, r.userId, r.subTime, r.content, "
    "c.content FROM forum_replies r JOIN forum_comments c ON c.commentId = r.commentId "
    "JOIN forum_topics t ON t.topicId = c.topicId JOIN forums f ON f.tiebaId = t.tiebaId "
    "WHERE c.userId = ?1 AND r.userId <> ?1";

// 3. Messages that arrived after lastReadTime.
json getNewMessageCount(const json& request, MethodContext& context) {
    const std::string userId = textMember(request, "userId"), since = textMember(request, "lastReadTime");
    if (!isMember(context, userId)) return refused("请先登录");
    // kMessages names the member as ?1 in several places, so he is bound once and the time follows
    // as ?2. The comparison is strict: with lastReadTime 08:00:00 a message of 08:00:00 is not
    // counted and one of 08:00:01 is. An empty lastReadTime counts them all, as every non-empty
    // text is greater.
    auto rows = context.database.query("SELECT COUNT(*) AS n FROM (" + kMessages + ") WHERE subTime > ?2",
                                       {userId, since});
    return {{"retFlag", true}, {"count", rows[0]["n"]}};
}

// 4. One topic, its keys at the top level.
json topicDetail(const json& request, MethodContext& context) {
    const auto topicId = integerMember(request, "topicId");
    // A missing id and an unknown topic both end as an empty row and get the same refusal.
    auto row = topicId ? topicRow(context, *topicId) : std::nullopt;
    if (!row) return refused("该贴子已被删除");
    const std::string userId = textMember(request, "userId");
    // The topic's keys form the reply itself, and the lines below add to them what only the detail
    // shows.
    json reply = topicObject(context, *row, userId);
    reply["retFlag"] = true;
    reply["isCollect"] =
        context.database
                .query("SELECT 1 FROM forum_collections WHERE topicId = ? AND userId = ?", {*topicId, userId})
                .empty()
            ? "0"
            : "1";
    // picturesOf takes a list, so the single id is wrapped in an array.
    auto pictures = picturesOf(context, "topic", json::array({*topicId}));
    reply["imgUrlItem"] = pictures.count(*topicId) ? pictures[*topicId] : json::array();
    return reply;
}

// The floors of a page with their pictures and first two replies.
json floorPage(MethodContext& context, const json& topic, const std::string& where, const std::string& order,
               const std::vector<json>& params, long long limit, long long offset, long long count) {
    // Placeholders are filled by position: those of where come first, then the limit and the
    // offset. Another order would bind the limit to the topic.
    std::vector<json> all = params;
    all.push_back(limit);
    all.push_back(offset);
    // where and order are pasted in as text, so callers pass only fixed pieces and leave values to
    // params. where must name the columns through the alias c.
    auto rows = context.database.query(
        "SELECT c.commentId, c.userId, c.floorNum, c.subTime, c.content, " + personName("c.userId") +
            " AS userName, (SELECT headUrl FROM forum_people WHERE userId = c.userId) AS headUrl, "
            "(SELECT COUNT(*) FROM forum_replies WHERE commentId = c.commentId) AS replies "
            "FROM forum_comments c WHERE " +
            where + " ORDER BY c.floorNum " + order + " LIMIT ? OFFSET ?",
        all);
    json ids = json::array();
    for (const json& row : rows) ids.push_back(row["commentId"]);
    auto pictures = picturesOf(context, "comment", ids);
    std::map<long long, json> sons;
    // Numbering the replies within each floor picks the first two of every floor at once; a plain
    // LIMIT 2 would give two for the whole page. A floor with replies 4, 9 and 12 shows 4 and 9,
    // while its count says 3.
    for (const json& row :
         context.database.query("SELECT * FROM (SELECT " + kReplyColumns +
                                    ", ROW_NUMBER() OVER (PARTITION BY r.commentId ORDER BY r.replyId) AS n "
                                    "FROM forum_replies r "
                                    "WHERE r.commentId IN (SELECT value FROM json_each(?))) WHERE n <= 2 "
                                    "ORDER BY commentId, replyId",
                                {ids.dump()})) {
        json& list = sons[row["commentId"].get<long long>()];
        if (list.is_null()) list = json::array();
        list.push_back(replyObject(row));
    }
    json items = json::array();
    // The rows decide the order of the floors; the two maps are only looked up by id, with an
    // empty array for a floor that has no entry.
    for (const json& row : rows) {
        const long long id = row["commentId"].get<long long>();
        items.push_back({{"commentId", std::to_string(id)},
                         {"userId", idText(row["userId"])},
                         {"userName", row["userName"]},
                         {"subTime", row["subTime"]},
                         {"headUrl", headUrl(context, row["headUrl"])},
                         {"floorNum", std::to_string(row["floorNum"].get<long long>())},
                         {"content", row["content"]},
                         {"count", std::to_string(row["replies"].get<long long>())},
                         {"imgUrlItem", pictures.count(id) ? pictures[id] : json::array()},
                         {"sonItem", sons.count(id) ? sons[id] : json::array()}});
    }
    // count is the length of the list being paged, commentNum the number of floors in the topic.
    // When only the author's floors are shown, they may be 5 and 30.
    return {{"retFlag", true},
            {"count", count},
            {"commentNum", std::to_string(topic["commentNum"].get<long long>())},
            {"tiebaId", idText(topic["tiebaId"])},
            {"topicId", idText(topic["topicId"])},
            {"item", items}};
}

// 5. A page of floors: type "1" only the author's, order "2" reversed.
json topicComment(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const auto topicId = integerMember(request, "topicId");
    auto topic = topicId ? topicRow(context, *topicId) : std::nullopt;
    if (!page) return refused("参数无效");
    if (!topic) return refused("该贴子已被删除");
    const bool hostOnly = textMember(request, "type") == "1";
    // The same condition and parameters serve the count and the page, so the two cannot describe
    // different lists. The author's id is added after the topic's because its placeholder comes
    // second.
    const std::string where = hostOnly ? "c.topicId = ? AND c.userId = ?" : "c.topicId = ?";
    std::vector<json> params{*topicId};
    if (hostOnly) params.push_back((*topic)["userId"]);
    const auto count =
        context.database.query("SELECT COUNT(*) AS n FROM forum_comments c WHERE " + where, params)[0]["n"];
    return floorPage(context, *topic, where, textMember(request, "order") == "2" ? "DESC" : "ASC", params,
                     page->size, page->offset(), count.get<long long>());
}

// 6. Pages of floors from the page that holds commentId on: page 1 is that page.
json topicCommentLocation(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const auto topicId = integerMember(request, "topicId");
    const auto commentId = integerMember(request, "commentId");
    auto topic = topicId ? topicRow(context, *topicId) : std::nullopt;
    if (!page || !commentId) return refused("参数无效");
    if (!topic) return refused("该贴子已被删除");
    // Counts the floors ahead of the wanted one. Counting is needed because deleted floors leave
    // gaps in floorNum, so the number itself does not tell the position. A comment that is unknown
    // or belongs to another topic gives 0 as its floor number, and the pages then begin with the
    // first floor.
    const auto before =
        context.database
            .query(
                "SELECT COUNT(*) AS n FROM forum_comments WHERE topicId = ? AND floorNum < "
                "COALESCE((SELECT floorNum FROM forum_comments WHERE commentId = ? AND topicId = ?), 0)",
                {*topicId, *commentId, *topicId})[0]["n"]
            .get<long long>();
    // Integer division rounds down to the start of a page: with 23 floors ahead and a size of 10,
    // start is 20. The size must be at least 1, as it is the divisor.
    const long long start = before / page->size * page->size;
    const long long total = (*topic)["commentNum"].get<long long>();
    // The requested page is counted from start, and so is the total: of 45 floors with start 20,
    // count is 25, which keeps the client's paging consistent with what it can reach.
    return floorPage(context, *topic, "c.topicId = ?", "ASC", {*topicId}, page->size, start + page->offset(),
                     total - start);
}

// 7. Collect ("1") or remove from the collection ("0").
json collection(const json& request, MethodContext& context) {
    const std::string userId = textMember(request, "userId"), type = textMember(request, "type");
    const auto topicId = integerMember(request, "topicId");
    if (!isMember(context, userId)) return refused("请先登录");
    if (!topicId || !topicRow(context, *topicId)) return refused("该贴子不存在");
    if (type == "1") {
        // collectedAt is what getCollectionList sorts by. When the pair is already stored, OR
        // IGNORE keeps the first time, so collecting again does not move the topic up.
        context.database.run(
            "INSERT OR IGNORE INTO forum_collections (topicId, userId, collectedAt) VALUES (?, ?, ?)",
            {*topicId, userId, localTime()});
        return {{"retFlag", true}, {"retMsg", "收藏成功"}};
    }
    if (type != "0") return refused("参数无效");
    // Removing a topic that was not collected also succeeds here, whereas delCollection refuses
    // it.
    context.database.run("DELETE FROM forum_collections WHERE topicId = ? AND userId = ?",
                         {*topicId, userId});
    return {{"retFlag", true}, {"retMsg", "已取消收藏"}};
}

// Removes the floors that match where, together with their pictures and replies. The condition is
// used three times with the same parameters, each time on forum_comments, so it may name only
// columns of that table. The floors must go last: the first two statements find their rows through
// them, and would find none afterwards.
void deleteFloors(MethodContext& context, const std::string& where, const std::vector<json>& params) {
    context.database.run(
        "DELETE FROM forum_pictures WHERE ownerKind = 'comment' AND ownerId IN "
        "(SELECT commentId FROM forum_comments WHERE " +
            where + ")",
        params);
    context.database.run(
        "DELETE FROM forum_replies WHERE commentId IN (SELECT commentId FROM forum_comments WHERE " + where +
            ")",
        params);
    context.database.run("DELETE FROM forum_comments WHERE " + where, params);
}

// 8. Delete a topic: only its author may.
json delTopic(const json& request, MethodContext& context) {
    const std::string userId = textMember(request, "userId");
    const auto topicId = integerMember(request, "topicId");
    auto topic = topicId ? topicRow(context, *topicId) : std::nullopt;
    if (!isMember(context, userId)) return refused("请先登录");
    if (!topic) return refused("该贴子不存在");
    // The ids are compared as texts, because the request gives a text: a stored 57 matches "57"
    // but not "057".
    if (idText((*topic)["userId"]) != userId) return refused("只能删除自己的贴子");
    // All that hangs on the topic goes first and the topic's own row last. If a statement fails on
    // the way, the topic can still be found and its author can call this again.
    deleteFloors(context, "topicId = ?", {*topicId});
    context.database.run("DELETE FROM forum_pictures WHERE ownerKind = 'topic' AND ownerId = ?", {*topicId});
    context.database.run("DELETE FROM forum_likes WHERE topicId = ?", {*topicId});
    context.database.run("DELETE FROM forum_collections WHERE topicId = ?", {*topicId});
    context.database.run("DELETE FROM forum_topics WHERE topicId = ?", {*topicId});
    return {{"retFlag", true}, {"retMsg", "删除成功"}};
}

// 9. Delete a floor: only its author may.
json delComment(const json& request, MethodContext& context) {
    const std::string userId = textMember(request, "userId");
    const auto commentId = integerMember(request, "commentId");
    if (!isMember(context, userId)) return refused("请先登录");
    // A missing id gives an empty array, so it is refused together with an id that is not found.
    auto rows = commentId ? context.database.query("SELECT userId FROM forum_comments WHERE commentId = ?",
                                                   {*commentId})
                          : json::array();
    if (rows.empty()) return refused("该楼层不存在");
    if (idText(rows[0]["userId"]) != userId) return refused("只能删除自己的楼层");
    // The floors that remain keep their floorNum, so numbers may be missing in a topic.
    deleteFloors(context, "commentId = ?", {*commentId});
    return {{"retFlag", true}, {"retMsg", "删除成功"}};
}

// 10. Delete a reply: only its author may.
json delReply(const json& request, MethodContext& context) {
    const std::string userId = textMember(request, "userId");
    const auto replyId = integerMember(request, "replyId");
    if (!isMember(context, userId)) return refused("请先登录");
    auto rows = replyId
                    ? context.database.query("SELECT userId FROM forum_replies WHERE replyId = ?", {*replyId})
                    : json::array();
    if (rows.empty()) return refused("该回复不存在");
    if (idText(rows[0]["userId"]) != userId) return refused("只能删除自己的回复");
    // One statement is enough, since replies have no pictures or children of their own. A reply
    // that answered this one keeps its replyName, which is stored as text and not looked up.
    context.database.run("DELETE FROM forum_replies WHERE replyId = ?", {*replyId});
    return {{"retFlag", true}, {"retMsg", "删除成功"}};
}

// 11. Answer a floor (replyId "0") or a reply of it.
json sendReply(const json& request, MethodContext& context) {
    const std::string userId = textMember(request, "userId"), content = textMember(request, "content");
    const auto commentId = integerMember(request, "commentId");
    const auto replyId = integerMember(request, "replyId");
    if (!isMember(context, userId)) return refused("请先登录");
    if (content.empty()) return refused("回复内容不能为空");
    // The limit is 1000 characters and not bytes: 1000 Chinese characters of three bytes each take
    // 3000 bytes and still pass.
    if (!text_limits::within(content, text_limits::kComment)) return refused("回复内容太长");
    auto floor = commentId ? context.database.query("SELECT " + personName("userId") +
                                                        " AS name FROM forum_comments WHERE commentId = ?",
                                                    {*commentId})
                           : json::array();
    if (floor.empty()) return refused("该楼层不存在");
    std::string answered = floor[0]["name"].get<std::string>();
    // A missing replyId is treated like 0, as an answer to the floor itself. Otherwise the reply
    // must belong to the given floor, so a replyId from another floor is refused.
    if (replyId && *replyId != 0) {
        auto reply =
            context.database.query("SELECT " + personName("userId") +
                                       " AS name FROM forum_replies WHERE replyId = ? AND commentId = ?",
                                   {*replyId, *commentId});
        if (reply.empty()) return refused("该回复不存在");
        answered = reply[0]["name"].get<std::string>();
    }
    // The new id is found within the insert itself, one above the highest in the table and 1 for
    // the first reply. Paging relies on this rising order, because replies are sorted and located
    // by replyId instead of by time.
    context.database.run(
        "INSERT INTO forum_replies (replyId, commentId, userId, replyName, content, subTime) VALUES "
        "((SELECT COALESCE(MAX(replyId), 0) + 1 FROM forum_replies), ?, ?, ?, ?, ?)",
        {*commentId, userId, answered, content, localTime()});
    return {{"retFlag", true}, {"retMsg", "回复成功"}};
}

// 12. One floor, its keys at the top level.
json getCommentDetail(const json& request, MethodContext& context) {
    const auto commentId = integerMember(request, "commentId");
    // hostUserId is the author of the topic and userId the author of the floor. The join with the
    // topic supplies the first, and a floor whose topic is gone is refused as not found.
    auto rows =
        commentId
            ? context.database.query(
                  "SELECT c.commentId, c.topicId, c.userId, c.floorNum, c.subTime, c.content, t.tiebaId, "
                  "t.userId AS hostUserId, " +
                      personName("c.userId") +
                      " AS userName, (SELECT headUrl FROM forum_people WHERE userId = c.userId) AS "
                      "headUrl FROM forum_comments c JOIN forum_topics t ON t.topicId = c.topicId "
                      "WHERE c.commentId = ?",
                  {*commentId})
            : json::array();
    if (rows.empty()) return refused("该楼层不存在");
    // This refers into rows, which must stay unchanged while the reply is built.
    const json& row = rows[0];
    auto pictures = picturesOf(context, "comment", json::array({*commentId}));
    return {{"retFlag", true},
            {"hostUserId", idText(row["hostUserId"])},
            {"userId", idText(row["userId"])},
            {"tiebaId", idText(row["tiebaId"])},
            {"topicId", idText(row["topicId"])},
            {"commentId", idText(row["commentId"])},
            {"userName", row["userName"]},
            {"subTime", row["subTime"]},
            {"headUrl", headUrl(context, row["headUrl"])},
            {"floorNum", std::to_string(row["floorNum"].get<long long>())},
            {"content", row["content"]},
            {"imgUrlItem", pictures.count(*commentId) ? pictures[*commentId] : json::array()}};
}

// Builds the reply for both reply pages. The caller passes the count, because the two differ in
// it: one gives all replies of the floor, the other only those from its starting page on.
json replyPage(MethodContext& context, long long commentId, long long limit, long long offset,
               long long count) {
    json items = json::array();
    for (const json& row : context.database.query(
             "SELECT " + kReplyColumns +
                 " FROM forum_replies r WHERE r.commentId = ? ORDER BY r.replyId LIMIT ? OFFSET ?",
             {commentId, limit, offset}))
        items.push_back(replyObject(row));
    // The author of the topic is looked up separately, so that he is given even when the page has
    // no replies. An unknown floor is not refused: it yields an empty hostUserId and no items.
    auto host = context.database.query(
        "SELECT t.userId FROM forum_comments c JOIN forum_topics t ON t.topicId = c.topicId WHERE "
        "c.commentId = ?",
        {commentId});
    return {{"retFlag", true},
            {"count", count},
            {"hostUserId", host.empty() ? "" : idText(host[0]["userId"])},
            {"item", items}};
}

// COUNT returns a row even when nothing matches, so element 0 exists and a floor without replies
// gives 0.
long long replyCount(MethodContext& context, long long commentId) {
    return context.database
        .query("SELECT COUNT(*) AS n FROM forum_replies WHERE commentId = ?", {commentId})[0]["n"]
        .get<long long>();
}

// 13. A page of a floor's replies.
json getSonCommentReply(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const auto commentId = integerMember(request, "commentId");
    if (!page || !commentId) return refused("参数无效");
    return replyPage(context, *commentId, page->size, page->offset(), replyCount(context, *commentId));
}

// 14. Pages of a floor's replies from the page that holds replyId on.
json getSonCommentReplyLocation(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const auto commentId = integerMember(request, "commentId");
    const auto replyId = integerMember(request, "replyId");
    if (!page || !commentId || !replyId) return refused("参数无效");
    // Only the position is asked for, not whether the reply still exists, so a deleted reply leads
    // to the page where it would stand.
    const long long before =
        context.database
            .query("SELECT COUNT(*) AS n FROM forum_replies WHERE commentId = ? AND replyId < ?",
                   {*commentId, *replyId})[0]["n"]
            .get<long long>();
    // Rounded down to a whole page as in topicCommentLocation: with 12 replies ahead and a size of
    // 5, start is 10, and of 17 replies in all the count given is 7.
    const long long start = before / page->size * page->size;
    return replyPage(context, *commentId, page->size, start + page->offset(),
                     replyCount(context, *commentId) - start);
}

// The common form of the member's three topic lists. countSql must take the userId alone and name
// its result n; pageSql must take the userId, the size and the offset in this order.
json listReply(MethodContext& context, const std::string& countSql, const std::string& pageSql,
               const std::string& userId, const Page& page) {
    json items = json::array();
    // Each row is copied, because its values are changed in place before it goes into the reply.
    for (json row : context.database.query(pageSql, {userId, page.size, page.offset()})) {
        // Ids and counts become texts, 42 turning into "42", while texts and nulls stay as they
        // are. getMyComment depends on this, as it reads topicId back as a text. The total count
        // of the list stays a number.
        for (auto& [key, value] : row.items())
            if (value.is_number_integer() && key != "replyId") value = std::to_string(value.get<long long>());
        items.push_back(row);
    }
    return {
        {"retFlag", true}, {"count", context.database.query(countSql, {userId})[0]["n"]}, {"item", items}};
}

// The query must join forum_topics as t and forums as f. The caller appends the further columns it
// needs and the FROM clause.
const std::string kTopicListColumns =
    "t.tiebaId, f.name AS tiebaName, t.topicId, (SELECT COUNT(*) FROM forum_comments WHERE topicId = "
    "t.topicId) AS "
    "commentNum, t.title";

// 15. The member's topics.
json getMyTopic(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const std::string userId = textMember(request, "userId");
    if (!page) return refused("参数无效");
    if (!isMember(context, userId)) return refused("请先登录");
    // The newest topic comes first, by topicId and not by subTime.
    return listReply(
        context, "SELECT COUNT(*) AS n FROM forum_topics WHERE userId = ?",
        "SELECT " + kTopicListColumns +
            ", t.subTime FROM forum_topics t JOIN forums f ON f.tiebaId = t.tiebaId WHERE t.userId = ? "
            "ORDER BY t.topicId DESC LIMIT ? OFFSET ?",
        userId, *page);
}

// 16. The topics the member wrote floors or replies in, with what he wrote.
json getMyComment(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const std::string userId = textMember(request, "userId");
    if (!page) return refused("参数无效");
    if (!isMember(context, userId)) return refused("请先登录");
    // Everything the member wrote, with replyId 0 marking a floor. The text is put into the
    // statements below up to twice, and thanks to the numbered ?1 the userId is still bound only
    // once.
    const std::string mine =
        "SELECT c.topicId, c.commentId, 0 AS replyId, c.content, c.subTime FROM forum_comments c WHERE "
        "c.userId = ?1 "
        "UNION ALL SELECT c.topicId, c.commentId, r.replyId, r.content, r.subTime FROM forum_replies r "
        "JOIN forum_comments c ON c.commentId = r.commentId WHERE r.userId = ?1";
    // A topic is counted and listed once however often the member wrote in it: three floors and
    // two replies in one topic make one entry. Its subTime is the latest of those times and
    // decides the order, so the topic he last wrote in comes first. Size and offset are ?2 and ?3,
    // after the repeated ?1.
    json reply =
        listReply(context, "SELECT COUNT(DISTINCT topicId) AS n FROM (" + mine + ")",
                  "SELECT " + kTopicListColumns + ", (SELECT MAX(subTime) FROM (" + mine +
                      ") m WHERE m.topicId = t.topicId) AS subTime FROM forum_topics t JOIN forums f ON "
                      "f.tiebaId = t.tiebaId WHERE t.topicId IN (SELECT topicId FROM (" +
                      mine + ")) ORDER BY subTime DESC LIMIT ?2 OFFSET ?3",
                  userId, *page);
    // The items are changed in place through the reference. Each topic of the page takes one more
    // query, and its entries run from oldest to newest, opposite to the topics.
    for (json& item : reply["item"]) {
        json sons = json::array();
        for (const json& row : context.database.query("SELECT commentId, replyId, content, subTime FROM (" +
                                                          mine + ") WHERE topicId = ?2 ORDER BY subTime",
                                                      {userId, item["topicId"].get<std::string>()}))
            sons.push_back({{"commentId", idText(row["commentId"])},
                            {"replyId", idText(row["replyId"])},
                            {"content", row["content"]},
                            {"subTime", row["subTime"]}});
        item["sonItem"] = sons;
    }
    return reply;
}

// 17. The member's collected topics, with their text for a topic without a title.
json getCollectionList(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const std::string userId = textMember(request, "userId");
    if (!page) return refused("参数无效");
    if (!isMember(context, userId)) return refused("请先登录");
    // The topic collected last comes first, and topicId settles the order of those collected
    // within the same second. The count reads forum_collections without joining the topic, so it
    // depends on delTopic removing the collection rows along with a topic.
    return listReply(
        context, "SELECT COUNT(*) AS n FROM forum_collections WHERE userId = ?",
        "SELECT " + kTopicListColumns +
            ", t.content FROM forum_collections k JOIN forum_topics t ON t.topicId = k.topicId JOIN forums f "
            "ON "
            "f.tiebaId = t.tiebaId WHERE k.userId = ? ORDER BY k.collectedAt DESC, t.topicId DESC "
            "LIMIT ? OFFSET ?",
        userId, *page);
}

// 18. Remove a topic from the member's collection.
json delCollection(const json& request, MethodContext& context) {
    const std::string userId = textMember(request, "userId");
    const auto topicId = integerMember(request, "topicId");
    if (!isMember(context, userId)) return refused("请先登录");
    if (!topicId) return refused("参数无效");
    // run gives the number of deleted rows, so 0 means that the member had not collected this
    // topic.
    if (context.database.run("DELETE FROM forum_collections WHERE topicId = ? AND userId = ?",
                             {*topicId, userId}) == 0)
        return refused("该收藏不存在");
    return {{"retFlag", true}, {"retMsg", "删除成功"}};
}

// 19. The member's messages.
json msgList(const json& request, MethodContext& context) {
    const auto page = requestedPage(request);
    const std::string userId = textMember(request, "userId");
    if (!page) return refused("参数无效");
    if (!isMember(context, userId)) return refused("请先登录");
    json items = json::array();
    // kMessages leaves out what the member wrote himself. myContent is what was answered: the
    // topic's title for a floor, the floor's text for a reply. Within the same second a higher
    // replyId comes first, so replies stand before floors, whose replyId is 0. The member is ?1
    // throughout, hence ?2 and ?3 for the page.
    for (const json& row : context.database.query(
             "SELECT m.*, " + personName("m.userId") +
                 " AS userName, (SELECT headUrl FROM forum_people WHERE userId = m.userId) AS headUrl FROM "
                 "(" +
                 kMessages + ") m ORDER BY m.subTime DESC, m.replyId DESC LIMIT ?2 OFFSET ?3",
             {userId, page->size, page->offset()}))
        items.push_back({{"tiebaId", idText(row["tiebaId"])},
                         {"tiebaName", row["tiebaName"]},
                         {"topicId", idText(row["topicId"])},
                         {"commentId", idText(row["commentId"])},
                         {"replyId", idText(row["replyId"])},
                         {"userId", idText(row["userId"])},
                         {"userName", row["userName"]},
                         {"headUrl", headUrl(context, row["headUrl"])},
                         {"subTime", row["subTime"]},
                         {"content", row["content"]},
                         {"myContent", row["myContent"]}});
    // Counts the same set that is paged above, read and unread alike; getNewMessageCount narrows
    // it by time.
    auto count = context.database.query("SELECT COUNT(*) AS n FROM (" + kMessages + ")", {userId});
    return {{"retFlag", true}, {"count", count[0]["n"]}, {"item", items}};
}

}  // namespace

// The list of topics is called as "main"; the other methods are called by the names of their
// functions. A new handler can be reached only after it has been added to this table.
void registerTiebaMethods(MethodRegistry& registry) {
    const std::pair<const char*, MethodHandler> methods[] = {
        {"main", topicList},
        {"clickGood", clickGood},
        {"getNewMessageCount", getNewMessageCount},
        {"topicDetail", topicDetail},
        {"topicComment", topicComment},
        {"topicCommentLocation", topicCommentLocation},
        {"collection", collection},
        {"delTopic", delTopic},
        {"delComment", delComment},
        {"delReply", delReply},
        {"sendReply", sendReply},
        {"getCommentDetail", getCommentDetail},
        {"getSonCommentReply", getSonCommentReply},
        {"getSonCommentReplyLocation", getSonCommentReplyLocation},
        {"getMyTopic", getMyTopic},
        {"getMyComment", getMyComment},
        {"getCollectionList", getCollectionList},
        {"delCollection", delCollection},
        {"msgList", msgList},
    };
    for (const auto& [name, handler] : methods) registry.registerMethod("tieba.ws", name, handler);
}

}  // namespace platform_server
