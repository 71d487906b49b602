/*
 * Takes a forum upload through one chain of checks, then stores it as picture files and database
 * rows. The checks of size, pictures, member and text come first and are the same for every
 * servlet. The servlet's branch then checks its target, picks a kind and a new id, and prepares
 * the insert as a closure without running it. The shared ending writes the files, runs the closure
 * and adds the picture rows under the same kind and id. A mutex spans everything from reading the
 * id to the last insert.
 */
#include "PlatformServer/ForumUploads.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>

#include "PlatformServer/PictureSize.h"
#include "PlatformServer/methods/TextLimits.h"

namespace platform_server {

namespace {

using json = nlohmann::json;

json answer(bool done, const std::string& message) {
    return {{"retFlag", done}, {"retMsg", message}};
}

std::string localTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's own struct instead of a shared one, so parallel requests do
    // not overwrite each other's time.
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

// A missing field reads as empty text, so the checks in receive() treat absent and empty alike.
std::string field(const ForumUpload& upload, const std::string& name) {
    auto it = upload.fields.find(name);
    return it == upload.fields.end() ? std::string() : it->second;
}

// A user counts when either table knows the id. An empty id is turned down without a query.
bool isMember(Database& database, const std::string& userId) {
    return !userId.empty() &&
           !database
                .query("SELECT 1 FROM forum_people WHERE userId = ? UNION SELECT 1 FROM members WHERE id = ?",
                       {userId, userId})
                .empty();
}

// The files of an owner's pictures under the files folder, written before any row names them:
// their paths, or none (and no file left) when one could not be written.
std::optional<std::vector<std::string>> writePictures(const std::filesystem::path& filesDir,
                                                      const std::string& kind, long long ownerId,
                                                      const ForumUpload& upload,
                                                      const std::vector<PictureSize>& sizes) {
    std::vector<std::string> paths;
    std::error_code ec;
    // The result is not tested here: if the folder is missing, the file below cannot be opened and
    // the check after its close catches that.
    std::filesystem::create_directories(filesDir / "forum" / "uploads", ec);
    for (size_t i = 0; i < upload.pictures.size(); ++i) {
        // Picture 3 of comment 57 becomes "forum/uploads/comment-57-3" plus the extension that
        // pictureSize() found in the bytes; the client's file name plays no part. The kind keeps
        // equal ids of different tables apart. The path is relative to filesDir and is stored that
        // way in the rows.
        const std::string path = "forum/uploads/" + kind + "-" + std::to_string(ownerId) + "-" +
                                 std::to_string(i + 1) + sizes[i].extension;
        std::ofstream file(filesDir / path, std::ios::binary | std::ios::trunc);
        file << upload.pictures[i].bytes;
        // Closing flushes the buffer, so a write that fails only then, as on a full disk, still
        // shows in the test below.
        file.close();
        if (!file) {
            for (const auto& written : paths) std::filesystem::remove(filesDir / written, ec);
            return std::nullopt;
        }
        paths.push_back(path);
    }
    return paths;
}

void insertPictureRows(Database& database, const std::string& kind, long long ownerId,
                       const std::vector<std::string>& paths, const std::vector<PictureSize>& sizes) {
    // paths and sizes run in parallel, one entry for each picture. seq counts from 1, like the
    // number in the file name.
    for (size_t i = 0; i < paths.size(); ++i)
        database.run(
            "INSERT INTO forum_pictures (ownerKind, ownerId, seq, path, width, height) VALUES (?, ?, ?, ?, "
            "?, ?)",
            {kind, ownerId, static_cast<long long>(i + 1), paths[i], sizes[i].width, sizes[i].height});
}

// An empty table gives 1; ids 1, 2 and 5 give 6. Table and column names cannot be bound as
// parameters, so they are joined into the text and must be constants of the code. The id is not
// reserved: the caller keeps its lock until the row is inserted.
long long nextId(Database& database, const std::string& table, const std::string& column) {
    return database.query("SELECT COALESCE(MAX(" + column + "), 0) + 1 AS id FROM " + table)[0]["id"]
        .get<long long>();
}

}  // namespace

json ForumUploads::receive(Database& database, const std::filesystem::path& filesDir,
                           const std::string& servlet, const ForumUpload& upload) {
    size_t bytes = 0;
    // Field names and values count as well as the pictures. A total of exactly kMaxBytes still
    // passes.
    for (const auto& [name, value] : upload.fields) bytes += name.size() + value.size();
    for (const auto& picture : upload.pictures) bytes += picture.bytes.size();
    if (bytes > kMaxBytes) return answer(false, "图片太大了");
    if (upload.pictures.size() > kMaxPictures) return answer(false, "最多添加9张照片");
    std::vector<PictureSize> sizes;
    for (const auto& picture : upload.pictures) {
        // One size is added per picture in the same order, which lets the later steps use sizes[i]
        // for pictures[i].
        auto size = pictureSize(picture.bytes);
        if (!size) return answer(false, "只能上传图片");
        sizes.push_back(*size);
    }
    const std::string userId = field(upload, "userId"), content = field(upload, "content");
    if (!isMember(database, userId)) return answer(false, "请先登录");
    // Either part is enough: pictures without text pass, and so does text without pictures.
    if (content.empty() && upload.pictures.empty()) return answer(false, "内容不能为空");
    if (!text_limits::within(content, text_limits::kComment) ||
        !text_limits::within(field(upload, "title"), text_limits::kTitle))
        return answer(false, "内容太长");
    // New ids and floor numbers are read, then written: one upload at a time takes them.
    static std::mutex writing;
    // Static, so it is shared by all calls, and held until the return. Without it two uploads
    // could both read 7 as the highest id and both take 8, for their rows and their file names.
    std::lock_guard<std::mutex> lock(writing);

    // What the servlet stores: the kind and id of its row, the row's insert and the reply when done.
    std::string kind, done;
    long long ownerId = 0;
    std::function<void()> insertRow;
    if (servlet == "sendComment") {
        const std::string topicId = field(upload, "topicId");
        // The topic must exist and lie in the forum the upload names.
        auto topic = database.query("SELECT topicId FROM forum_topics WHERE topicId = ? AND tiebaId = ?",
                                    {topicId, field(upload, "tiebaId")});
        if (topic.empty()) return answer(false, "这个贴子可能已被删除了");
        kind = "comment", done = "评论成功";
        ownerId = nextId(database, "forum_comments", "commentId");
        // Floors count within their topic: the first comment gets 1, and one after floors 1 to 4
        // gets 5.
        const long long floorNum =
            database
                .query("SELECT COALESCE(MAX(floorNum), 0) + 1 AS n FROM forum_comments WHERE topicId = ?",
                       {topicId})[0]["n"]
                .get<long long>();
        // topicId and floorNum are copied, since they end with this block before the closure runs.
        // What is captured by reference lives until receive() returns.
        insertRow = [&, topicId, floorNum] {
            database.run(
                "INSERT INTO forum_comments (commentId, topicId, userId, floorNum, subTime, content) VALUES "
                "(?, ?, ?, ?, ?, ?)",
                {ownerId, topicId, userId, floorNum, localTime(), content});
        };
    } else if (servlet == "sendTopic") {
        const std::string tiebaId = field(upload, "tiebaId");
        if (database.query("SELECT 1 FROM forums WHERE tiebaId = ?", {tiebaId}).empty())
            return answer(false, "论坛不存在");
        kind = "topic", done = "发表成功";
        ownerId = nextId(database, "forum_topics", "topicId");
        insertRow = [&, tiebaId] {
            database.run(
                "INSERT INTO forum_topics (topicId, tiebaId, userId, subTime, title, content) VALUES "
                "(?, ?, ?, ?, ?, ?)",
                {ownerId, tiebaId, userId, localTime(), field(upload, "title"), content});
        };
    } else {  // sendReport: filed under the topic's own forum
        const std::string topicId = field(upload, "topicId");
        auto topic = database.query("SELECT tiebaId FROM forum_topics WHERE topicId = ?", {topicId});
        if (topic.empty()) return answer(false, "这个贴子可能已被删除了");
        kind = "report", done = "举报成功";
        ownerId = nextId(database, "forum_reports", "reportId");
        // The forum comes from the topic's row, not from the upload, and is copied because that
        // row ends with this block.
        insertRow = [&, topicId, tiebaId = topic[0]["tiebaId"]] {
            database.run(
                "INSERT INTO forum_reports (reportId, tiebaId, topicId, userId, title, content, subTime) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {ownerId, tiebaId, topicId, userId, field(upload, "title"), content, localTime()});
        };
    }
    // Files come before rows, so a failed write returns with the database unchanged and no row
    // names a picture that was not written.
    auto paths = writePictures(filesDir, kind, ownerId, upload, sizes);
    if (!paths) return answer(false, "图片保存失败");
    insertRow();
    insertPictureRows(database, kind, ownerId, *paths, sizes);
    return answer(true, done);
}

}  // namespace platform_server
