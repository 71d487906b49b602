/*
 * Serves news articles, their comments and the praises of comments to clients, as handlers that
 * take a request and a context and answer with one JSON object. Each handler reads its arguments
 * from the request, checks them, runs SQL through the context's database and reports the outcome
 * in retFlag. The database is what the handlers share: comments written by addComment are what the
 * three listing handlers read back, and praises are counted from their own table at reading time.
 * Ids sent as text are mostly compared with the id column cast to text, so a malformed id simply
 * finds no row. registerInfoMethods binds the handlers to the names clients call.
 */
#include <cstdio>
#include <ctime>
#include <sstream>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/NewsRecords.h"
#include "PlatformServer/methods/TextLimits.h"

namespace platform_server {

namespace {

using news_records::fileAddress;
using news_records::kNewsColumns;
using news_records::listItem;

// The common form of a refusal. The handlers that write return it before any row has changed, so a
// refused call leaves nothing to undo.
nlohmann::json refused(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// The time is UTC, not local time. Fields have a fixed width and run from year to second, so these
// texts sort in time order; the 19 characters and the terminator fit the buffer.
std::string nowText(const MethodContext& context) {
    const std::time_t t = static_cast<std::time_t>(context.now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

// "101,102": the column ids of a list, in order; pieces that are not whole numbers are skipped.
nlohmann::json columnIds(const std::string& interfaces) {
    // Created as an array so that an empty list is [] and not null: the value is handed to
    // json_each and also becomes part of the list's name.
    nlohmann::json ids = nlohmann::json::array();
    std::stringstream in(interfaces);
    for (std::string piece; std::getline(in, piece, ',');) {
        // stoll throws both for a piece without digits and for a number beyond long long; either
        // way the piece is dropped and the rest of the list still counts.
        try {
            size_t used = 0;
            const long long id = std::stoll(piece, &used);
            // stoll stops at the first character it can't use, so "12x" gives 12 with used = 2
            // against a size of 3 and is skipped.
            if (used == piece.size()) ids.push_back(id);
        } catch (const std::exception&) {
        }
    }
    return ids;
}

// The text as an HTML form sends it: UTF-8 bytes other than letters, digits and "-_.*" as %XX,
// blanks as "+".
std::string formEncoded(const std::string& text) {
    std::string out;
    // The bytes must be unsigned: isalnum is undefined for negative values, and %02X would print a
    // sign-extended byte with more than two digits. The two UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // Exactly room for the percent sign, two hex digits and the terminator.
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

// Finds a member only while its status is 0; with any other status it looks absent, so the
// handlers that require a member refuse it just like an unknown id.
std::optional<nlohmann::json> memberById(MethodContext& context, const std::string& id) {
    if (id.empty()) return std::nullopt;
    auto rows =
        context.database.query("SELECT * FROM members WHERE CAST(id AS TEXT) = ? AND status = 0", {id});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

// Adds the article's content to the columns the lists use. The comparison is on text, so "007"
// does not find item 7.
std::optional<nlohmann::json> newsById(MethodContext& context, const std::string& id) {
    auto rows = context.database.query(
        std::string("SELECT ") + kNewsColumns + ", n.content FROM news n WHERE CAST(n.id AS TEXT) = ?", {id});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

// info.ws list: the items of the columns named by interfaces, newest first; with type "1" also the
// columns' gallery items (item2).
nlohmann::json list(const nlohmann::json& request, MethodContext& context) {
    const auto page = requestedPage(request, 20);
    if (!page) return refused("分页参数无效");
    const nlohmann::json columns = columnIds(textMember(request, "interfaces"));
    // The column ids travel as one JSON array parameter that json_each unpacks into rows, so the
    // SQL stays the same for any number of columns. An empty array matches no news, and a repeated
    // id has no effect.
    const std::string where = " FROM news n WHERE n.columnId IN (SELECT value FROM json_each(?))";
    // The name under which page positions are remembered is built from the parsed ids, so "101,x"
    // and "101" share one entry, while "101,102" and "102,101" have separate ones.
    const std::string listName = "info.ws list " + columns.dump();
    // May supply the total, the id the page starts below, both or neither; each missing part is
    // worked out separately below.
    const auto known = context.pages.known(context.database, listName, *page);
    const long long count =
        known.count
            ? *known.count
            : context.database.query("SELECT count(*) AS c" + where, {columns})[0]["c"].get<long long>();
    // With a known key the query starts directly below that id instead of stepping over an offset.
    // Both forms must keep the same filter and descending id order, or pages would overlap or
    // leave gaps.
    const nlohmann::json rows = known.keyBefore
                                    ? context.database.query(std::string("SELECT ") + kNewsColumns + where +
                                                                 " AND n.id < ? ORDER BY n.id DESC LIMIT ?",
                                                             {columns, *known.keyBefore, page->size})
                                    : context.database.query(std::string("SELECT ") + kNewsColumns + where +
                                                                 " ORDER BY n.id DESC LIMIT ? OFFSET ?",
                                                             {columns, page->size, page->offset()});
    // Rows descend by id, so the last one has the smallest id and marks where the following page
    // begins: after ids 90, 88, 85 the key is 85 and the next rows satisfy id < 85. An empty page
    // has no key to give.
    context.pages.remember(context.database, listName, *page, count,
                           rows.empty() ? std::nullopt : std::optional(rows.back()["id"]));
    nlohmann::json items = nlohmann::json::array();
    for (const auto& row : rows) items.push_back(listItem(context, row));
    nlohmann::json reply{{"retFlag", true}, {"count", count}, {"item", items}};
    // The gallery accompanies the first page only. Its query ignores the page size and takes at
    // most five items from the same columns.
    if (textMember(request, "type") == "1" && page->number == 1) {
        nlohmann::json gallery = nlohmann::json::array();
        for (const auto& row : context.database.query(std::string("SELECT ") + kNewsColumns + where +
                                                          " AND n.gallery = 1 ORDER BY n.id DESC LIMIT 5",
                                                      {columns})) {
            auto item = listItem(context, row);
            // Gallery entries have the form of list items without these two counts.
            item.erase("collectCount");
            item.erase("browseCount");
            gallery.push_back(item);
        }
        reply["item2"] = gallery;
    }
    return reply;
}

// info.ws detailNew: the article (form-encoded HTML), its counts and pictures, whether the member
// keeps it as a favourite. Each call counts one view.
nlohmann::json detailNew(const nlohmann::json& request, MethodContext& context) {
    // Here interfaces carries the id of one news item, not column ids as in list.
    const std::string id = textMember(request, "interfaces");
    auto found = newsById(context, id);
    if (!found) return refused("资讯不存在");
    // The addition happens inside the UPDATE, so simultaneous views are not lost through a stale
    // value read earlier.
    context.database.run("UPDATE news SET browseCount = browseCount + 1 WHERE CAST(id AS TEXT) = ?", {id});
    // Read again so that the reply includes this view: a stored count of 41 is answered as 42.
    const nlohmann::json news = *newsById(context, id);
    nlohmann::json pics = nlohmann::json::array();
    for (const auto& row : context.database.query(
             "SELECT path FROM news_pictures WHERE newsId = ? ORDER BY position", {news["id"]}))
        pics.push_back(fileAddress(context, row["path"].get<std::string>()));
    std::string html = news["content"].get<std::string>();
    // Each {pic0} in the text, six characters long, gives way to the address of the first picture.
    // The emptiness test comes first because pics[0] needs an element; without pictures the marks
    // stay as they are.
    for (size_t at; !pics.empty() && (at = html.find("{pic0}")) != std::string::npos;)
        html.replace(at, 6, pics[0].get<std::string>());
    // Reading needs no member: without a userId the favourite query is skipped and isFavorites is
    // "0", a text and not a boolean.
    const std::string userId = textMember(request, "userId");
    const bool favourite =
        !userId.empty() &&
        !context.database
             .query("SELECT 1 FROM news_favorites WHERE CAST(memberId AS TEXT) = ? AND newsId = ?",
                    {userId, news["id"]})
             .empty();
    // The content is encoded only now, after the picture address has been put in, so that the
    // address is encoded along with the rest.
    return {{"retFlag", true},
            {"id", news["id"]},
            {"title", news["title"]},
            {"content", formEncoded(html)},
            {"shareCount", news["shareCount"]},
            {"commentCount", news["commentCount"]},
            {"browseCount", news["browseCount"]},
            {"pics", pics},
            {"shareUrl", context.baseUrl + "news/" + std::to_string(news["id"].get<long long>()) + ".html"},
            {"isFavorites", favourite ? "1" : "0"}};
}

// info.ws saveShare: one more share of the item.
nlohmann::json saveShare(const nlohmann::json& request, MethodContext& context) {
    // The number of changed rows doubles as the existence check, which saves a separate query:
    // zero means no item has this id.
    if (context.database.run("UPDATE news SET shareCount = shareCount + 1 WHERE CAST(id AS TEXT) = ?",
                             {textMember(request, "interfaces")}) == 0)
        return refused("资讯不存在");
    return {{"retFlag", true}, {"retMsg", "分享成功"}};
}

// Shared by commentList, replyDetail and replyList so that a comment looks the same in all of
// them. The row must come from a query using kCommentColumns, since praiseCount is not a stored
// column.
nlohmann::json commentRecord(MethodContext& context, const nlohmann::json& row) {
    return {{"id", row["id"]},
            {"pid", row["pid"]},
            {"userId", row["userId"]},
            {"userName", row["userName"]},
            {"picUrl", fileAddress(context, row["picUrl"].get<std::string>())},
            {"createTime", row["createTime"]},
            {"content", row["content"]},
            {"praiseCount", row["praiseCount"]},
            {"strType", row["strType"]}};
}

// A query using these columns must give news_comments the alias c. Counting the praises per row
// leaves no separate counter to keep in step when praises are added or deleted.
constexpr const char* kCommentColumns =
    "c.*, (SELECT count(*) FROM news_comment_praises p WHERE p.commentId = c.id) AS praiseCount";

// info.ws commentList: every comment of the item (replies included), newest first.
nlohmann::json commentList(const nlohmann::json& request, MethodContext& context) {
    const auto page = requestedPage(request, 20);
    if (!page) return refused("分页参数无效");
    const std::string id = textMember(request, "interfaces");
    // The total covers all pages, not just this one. The item itself is not looked up, so an
    // unknown id gives a count of 0 and an empty list instead of a refusal.
    const auto count = context.database.query(
        "SELECT count(*) AS c FROM news_comments WHERE CAST(newsId AS TEXT) = ?", {id})[0]["c"];
    nlohmann::json items = nlohmann::json::array();
    for (const auto& row :
         context.database.query(std::string("SELECT ") + kCommentColumns +
                                    " FROM news_comments c WHERE CAST(c.newsId AS TEXT) = ? "
                                    "ORDER BY c.id DESC LIMIT ? OFFSET ?",
                                {id, page->size, page->offset()}))
        items.push_back(commentRecord(context, row));
    return {{"retFlag", true}, {"count", count}, {"item", items}};
}

// A comment or a reply by a member of the platform; the author's name and picture are the member's.
nlohmann::json addComment(const nlohmann::json& request, MethodContext& context, bool reply) {
    // The checks run in the order member, item, text, length and, for a reply, thread; the first
    // that fails decides the message.
    auto member = memberById(context, textMember(request, "userId"));
    if (!member) return refused("请先登录");
    auto news = newsById(context, textMember(request, "interfaces"));
    if (!news) return refused("资讯不存在");
    const std::string content = textMember(request, "content");
    if (content.empty()) return refused("评论内容不能为空");
    // replyUserName is stored as the request sends it, for plain comments too, so its length is
    // checked here in both cases.
    if (!text_limits::within(content, text_limits::kComment) ||
        !text_limits::within(textMember(request, "replyUserName"), text_limits::kName))
        return refused("评论内容太长");
    // pid 0 marks a comment on the item itself; a reply holds the id of such a comment.
    long long pid = 0, replyUserId = 0;
    if (reply) {
        auto parent = integerMember(request, "pid");
        // The parent must be a top-level comment of the same item, which keeps threads two levels
        // deep. To answer reply 12 in thread 7 a client sends pid 7 and names the person in
        // replyUserId; pid 12 is refused. A missing pid becomes an empty result and is refused the
        // same way.
        auto thread = parent ? context.database.query(
                                   "SELECT id FROM news_comments WHERE id = ? AND pid = 0 "
                                   "AND newsId = ?",
                                   {*parent, (*news)["id"]})
                             : nlohmann::json::array();
        if (thread.empty()) return refused("评论不存在");
        pid = *parent;
        // Naming the person answered is optional; 0 stands for nobody, and replyList then finds
        // the reply through its thread alone.
        replyUserId = integerMember(request, "replyUserId").value_or(0);
    }
    // A member without a user name appears under the phone number.
    std::string name = (*member)["userName"].get<std::string>();
    if (name.empty() && member->contains("phone")) name = (*member)["phone"].get<std::string>();
    const std::string picture = member->contains("headFace") ? (*member)["headFace"].get<std::string>() : "";
    // Name and picture are copied into the comment, so a later change to the member's record does
    // not alter comments already written.
    context.database.run(
        "INSERT INTO news_comments (newsId, pid, userId, userName, picUrl, content, createTime, replyUserId, "
        "replyUserName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {(*news)["id"], pid, (*member)["id"], name, picture, content, nowText(context), replyUserId,
         textMember(request, "replyUserName")});
    return {{"retFlag", true}, {"retMsg", "发表评论成功"}};
}

// Fits addComment to the two-argument form the registry takes. With false, any pid or replyUserId
// in the request is ignored and both are stored as 0.
nlohmann::json saveNewComment(const nlohmann::json& request, MethodContext& context) {
    return addComment(request, context, false);
}
nlohmann::json replyInfoComment(const nlohmann::json& request, MethodContext& context) {
    return addComment(request, context, true);
}

// info.ws deleteComment: only by its author; a comment on the item goes with its replies.
nlohmann::json deleteComment(const nlohmann::json& request, MethodContext& context) {
    // Here interfaces carries the id of the comment, not of the news item.
    auto rows = context.database.query("SELECT * FROM news_comments WHERE CAST(id AS TEXT) = ?",
                                       {textMember(request, "interfaces")});
    if (rows.empty()) return refused("评论不存在");
    const auto& comment = rows[0];
    const std::string userId = textMember(request, "userId");
    // The userId must belong to a member with status 0 and equal the comment's author. The stored
    // number is turned into text for the comparison, so a userId that is not a number just fails
    // to match.
    if (userId.empty() || !memberById(context, userId) ||
        std::to_string(comment["userId"].get<long long>()) != userId)
        return refused("只能删除自己的评论");
    // Praises go first because the subquery finds the replies through their comment rows; once
    // those were deleted, the praises of the replies would be left behind.
    context.database.run(
        "DELETE FROM news_comment_praises WHERE commentId = ? OR commentId IN "
        "(SELECT id FROM news_comments WHERE pid = ?)",
        {comment["id"], comment["id"]});
    // Deleting a reply removes just that row, because addComment never lets a reply become a
    // parent.
    context.database.run("DELETE FROM news_comments WHERE id = ? OR pid = ?", {comment["id"], comment["id"]});
    return {{"retFlag", true}, {"retMsg", "删除评论成功"}};
}

// info.ws replyDetail: the thread of a comment on an item, that comment first; the first record
// also names the item (newsId) and its title (note).
nlohmann::json replyDetail(const nlohmann::json& request, MethodContext& context) {
    const auto pid = integerMember(request, "pid");
    if (!pid) return refused("评论不存在");
    nlohmann::json items = nlohmann::json::array();
    // A top-level comment has pid 0, so sorting by pid puts it ahead of its replies, which follow
    // oldest first: comment 7 with replies 9 and 12 sorts as (0,7), (7,9), (7,12). The id of a
    // reply finds nothing and gives an empty list.
    for (const auto& row :
         context.database.query(std::string("SELECT ") + kCommentColumns +
                                    ", n.title AS newsTitle FROM news_comments c JOIN news n "
                                    "ON n.id = c.newsId WHERE (c.id = ? AND c.pid = 0) OR "
                                    "c.pid = ? ORDER BY c.pid, c.id",
                                {*pid, *pid})) {
        auto record = commentRecord(context, row);
        // True only for the first record, before anything has been added.
        if (items.empty()) {
            record["newsId"] = row["newsId"];
            record["note"] = row["newsTitle"];
        }
        items.push_back(record);
    }
    return {{"retFlag", true}, {"item", items}};
}

// info.ws replyList: the replies of others in the threads of the member's comments, newest first.
nlohmann::json replyList(const nlohmann::json& request, MethodContext& context) {
    const auto page = requestedPage(request, 20);
    if (!page) return refused("分页参数无效");
    const std::string userId = textMember(request, "userId");
    if (!memberById(context, userId)) return refused("请先登录");
    // Picks replies written by others that either name this member as the one answered or stand in
    // a thread the member began, so answers in other people's threads count too. The numbered ?1
    // is used three times but bound once, which lets the count and the page query share this text.
    const std::string where =
        " FROM news_comments c WHERE c.pid > 0 AND CAST(c.userId AS TEXT) <> ?1 AND "
        "(CAST(c.replyUserId AS TEXT) = ?1 OR c.pid IN (SELECT id FROM news_comments WHERE "
        "CAST(userId AS TEXT) = ?1 AND pid = 0))";
    const auto count = context.database.query("SELECT count(*) AS c" + where, {userId})[0]["c"];
    nlohmann::json items = nlohmann::json::array();
    for (const auto& row : context.database.query(
             std::string("SELECT ") + kCommentColumns + where + " ORDER BY c.id DESC LIMIT ?2 OFFSET ?3",
             {userId, page->size, page->offset()}))
        items.push_back(commentRecord(context, row));
    // The total is called replyCount here, where commentList calls it count.
    return {{"retFlag", true}, {"replyCount", count}, {"item", items}};
}

// praise.ws praise: a member praises a comment once; count is the comment's praises after the call.
nlohmann::json praise(const nlohmann::json& request, MethodContext& context) {
    const auto commentId = integerMember(request, "cId");
    if (!commentId ||
        context.database.query("SELECT 1 FROM news_comments WHERE id = ?", {*commentId}).empty())
        return refused("评论不存在");
    auto member = memberById(context, textMember(request, "userId"));
    if (!member) return refused("请先登录");
    // A second praise inserts nothing and reports zero changed rows, which is how added becomes
    // false. This relies on the table holding each pair of comment and member as unique.
    const bool added = context.database.run(
                           "INSERT OR IGNORE INTO news_comment_praises (commentId, userId) "
                           "VALUES (?, ?)",
                           {*commentId, (*member)["id"]}) > 0;
    const auto count = context.database.query(
        "SELECT count(*) AS c FROM news_comment_praises WHERE commentId = ?", {*commentId})[0]["c"];
    // A repeated praise has retFlag false but, unlike a refusal, still carries the current count.
    return {{"retFlag", added}, {"retMsg", added ? "点赞成功" : "您已经赞过了"}, {"count", count}};
}

}  // namespace

// The handlers are local to this source file, so a new one can be called by clients only after it
// is added here. The two strings are the service and method names of the request.
void registerInfoMethods(MethodRegistry& registry) {
    registry.registerMethod("info.ws", "list", list);
    registry.registerMethod("info.ws", "detailNew", detailNew);
    registry.registerMethod("info.ws", "saveShare", saveShare);
    registry.registerMethod("info.ws", "commentList", commentList);
    registry.registerMethod("info.ws", "saveNewComment", saveNewComment);
    registry.registerMethod("info.ws", "replyInfoComment", replyInfoComment);
    registry.registerMethod("info.ws", "deleteComment", deleteComment);
    registry.registerMethod("info.ws", "replyDetail", replyDetail);
    registry.registerMethod("info.ws", "replyList", replyList);
    registry.registerMethod("praise.ws", "praise", praise);
}

}  // namespace platform_server
