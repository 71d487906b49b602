#include "PlatformServer/ForumUploads.h"

#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>

namespace platform_server {

namespace {

using json = nlohmann::json;

json answer(bool done, const std::string& message) {
    return {{"retFlag", done}, {"retMsg", message}};
}

std::string localTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

struct PictureSize {
    long long width = 0, height = 0;
    const char* extension = "";
};

unsigned byteAt(const std::string& b, size_t i) {
    return static_cast<unsigned char>(b[i]);
}

// The size of a JPEG (from its first frame header) or a PNG (from its header chunk); none for
// anything else.
std::optional<PictureSize> pictureSize(const std::string& b) {
    if (b.size() > 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
        auto be32 = [&](size_t i) {
            return (static_cast<long long>(byteAt(b, i)) << 24) | (byteAt(b, i + 1) << 16) |
                   (byteAt(b, i + 2) << 8) | byteAt(b, i + 3);
        };
        return PictureSize{be32(16), be32(20), ".png"};
    }
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return std::nullopt;
    for (size_t i = 2; i + 9 < b.size();) {
        if (byteAt(b, i) != 0xFF) return std::nullopt;
        const unsigned marker = byteAt(b, i + 1);
        const size_t length = (byteAt(b, i + 2) << 8) | byteAt(b, i + 3);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return PictureSize{(byteAt(b, i + 7) << 8) | byteAt(b, i + 8),
                               (byteAt(b, i + 5) << 8) | byteAt(b, i + 6), ".jpg"};
        if (length < 2) return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

std::string field(const ForumUpload& upload, const std::string& name) {
    auto it = upload.fields.find(name);
    return it == upload.fields.end() ? std::string() : it->second;
}

bool isMember(Database& database, const std::string& userId) {
    return !userId.empty() &&
           !database
                .query("SELECT 1 FROM forum_people WHERE userId = ? UNION SELECT 1 FROM members WHERE id = ?",
                       {userId, userId})
                .empty();
}

// Writes the pictures of an owner and their rows; the sizes were checked before.
void storePictures(Database& database, const std::filesystem::path& filesDir, const std::string& kind,
                   long long ownerId, const ForumUpload& upload, const std::vector<PictureSize>& sizes) {
    std::filesystem::create_directories(filesDir / "forum" / "uploads");
    for (size_t i = 0; i < upload.pictures.size(); ++i) {
        const std::string path = "forum/uploads/" + kind + "-" + std::to_string(ownerId) + "-" +
                                 std::to_string(i + 1) + sizes[i].extension;
        std::ofstream(filesDir / path, std::ios::binary) << upload.pictures[i].bytes;
        database.run(
            "INSERT INTO forum_pictures (ownerKind, ownerId, seq, path, width, height) VALUES (?, ?, ?, ?, "
            "?, ?)",
            {kind, ownerId, static_cast<long long>(i + 1), path, sizes[i].width, sizes[i].height});
    }
}

long long nextId(Database& database, const std::string& table, const std::string& column) {
    return database.query("SELECT COALESCE(MAX(" + column + "), 0) + 1 AS id FROM " + table)[0]["id"]
        .get<long long>();
}

}  // namespace

json ForumUploads::receive(Database& database, const std::filesystem::path& filesDir,
                           const std::string& servlet, const ForumUpload& upload) {
    size_t bytes = 0;
    for (const auto& [name, value] : upload.fields) bytes += name.size() + value.size();
    for (const auto& picture : upload.pictures) bytes += picture.bytes.size();
    if (bytes > kMaxBytes) return answer(false, "图片太大了");
    if (upload.pictures.size() > kMaxPictures) return answer(false, "最多添加9张照片");
    std::vector<PictureSize> sizes;
    for (const auto& picture : upload.pictures) {
        auto size = pictureSize(picture.bytes);
        if (!size) return answer(false, "只能上传图片");
        sizes.push_back(*size);
    }
    const std::string userId = field(upload, "userId"), content = field(upload, "content");
    if (!isMember(database, userId)) return answer(false, "请先登录");
    if (content.empty() && upload.pictures.empty()) return answer(false, "内容不能为空");
    // New ids and floor numbers are read, then written: one upload at a time takes them.
    static std::mutex writing;
    std::lock_guard<std::mutex> lock(writing);

    if (servlet == "sendComment") {
        const std::string topicId = field(upload, "topicId");
        auto topic = database.query("SELECT topicId FROM forum_topics WHERE topicId = ? AND tiebaId = ?",
                                    {topicId, field(upload, "tiebaId")});
        if (topic.empty()) return answer(false, "这个贴子可能已被删除了");
        const long long commentId = nextId(database, "forum_comments", "commentId");
        const long long floorNum =
            database
                .query("SELECT COALESCE(MAX(floorNum), 0) + 1 AS n FROM forum_comments WHERE topicId = ?",
                       {topicId})[0]["n"]
                .get<long long>();
        database.run(
            "INSERT INTO forum_comments (commentId, topicId, userId, floorNum, subTime, content) VALUES "
            "(?, ?, ?, ?, ?, ?)",
            {commentId, topicId, userId, floorNum, localTime(), content});
        storePictures(database, filesDir, "comment", commentId, upload, sizes);
        return answer(true, "评论成功");
    }
    if (servlet == "sendTopic") {
        const std::string tiebaId = field(upload, "tiebaId"), title = field(upload, "title");
        if (database.query("SELECT 1 FROM forums WHERE tiebaId = ?", {tiebaId}).empty())
            return answer(false, "论坛不存在");
        const long long topicId = nextId(database, "forum_topics", "topicId");
        database.run(
            "INSERT INTO forum_topics (topicId, tiebaId, userId, subTime, title, content) VALUES "
            "(?, ?, ?, ?, ?, ?)",
            {topicId, tiebaId, userId, localTime(), title, content});
        storePictures(database, filesDir, "topic", topicId, upload, sizes);
        return answer(true, "发表成功");
    }
    // sendReport
    const std::string topicId = field(upload, "topicId");
    if (database.query("SELECT 1 FROM forum_topics WHERE topicId = ?", {topicId}).empty())
        return answer(false, "这个贴子可能已被删除了");
    const long long reportId = nextId(database, "forum_reports", "reportId");
    database.run(
        "INSERT INTO forum_reports (reportId, tiebaId, topicId, userId, title, content, subTime) VALUES "
        "(?, ?, ?, ?, ?, ?, ?)",
        {reportId, field(upload, "tiebaId"), topicId, userId, field(upload, "title"), content, localTime()});
    storePictures(database, filesDir, "report", reportId, upload, sizes);
    return answer(true, "举报成功");
}

}  // namespace platform_server
