/*
 * Sends the forum's upload forms over HTTP and then checks both sides of the outcome: the JSON
 * reply, and what the server's database and files folder hold afterwards. Picture bytes come from
 * png, go out through post, and the stored rows are read back with sql, which goes straight to the
 * database and not through the servlets. A refused upload is still expected to answer with status
 * 200, so the tests tell refusal from success by retFlag.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// The forum's form uploads as multipart posts to a fresh server (seed: topic 600005 of forum 52001,
// member 31).
class ForumUploadsTest : public ServerFixture {
protected:
    // A PNG header of the given size: all the server reads of a picture.
    static std::string png(unsigned width, unsigned height) {
        // The lengths are given because the second text begins with NUL bytes; built from a plain
        // C string it would end up empty. Its first four bytes are the big-endian length 13 of the
        // IHDR data.
        std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
        // PNG numbers are big-endian, so the highest byte goes first: 4097 becomes 00 00 10 01.
        for (unsigned value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
        // Five bytes finish the IHDR data (8 bits per channel, colour type 2, three zeros) and
        // four zeros stand where the checksum goes. No image data follows.
        return bytes + std::string("\x08\x02\0\0\0\0\0\0\0", 9);
    }

    // Gives null when no response came and a discarded value when the body is not JSON, instead of
    // throwing. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    json post(const std::string& servlet, const httplib::MultipartFormDataItems& parts) {
        auto res = client->Post("/servlet/" + servlet, parts);
        EXPECT_TRUE(res && res->status == 200);
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    json sql(const std::string& statement, const std::vector<json>& params = {}) {
        return server.database().query(statement, params);
    }
};

TEST_F(ForumUploadsTest, PicturePartsAreKnownByTheirNames) {
    // The parts are misleading on purpose: the text has a file name, image1 has none, and image2
    // is sent before image1. Only the part names tell what each one is.
    const json reply = post("sendComment", {{"userId", "31", "", ""},
                                            {"tiebaId", "52001", "", ""},
                                            {"topicId", "600005", "", ""},
                                            {"content", "带文件名的文字", "note.txt", "text/plain"},
                                            {"image2", png(30, 40), "b.png", "image/png"},
                                            {"image1", png(10, 20), "", "image/png"}});
    ASSERT_EQ(reply["retFlag"], true) << reply.dump();
    const json comment = sql("SELECT commentId FROM forum_comments WHERE content = '带文件名的文字'");
    ASSERT_EQ(comment.size(), 1u);
    const json pictures =
        sql("SELECT width FROM forum_pictures WHERE ownerKind = 'comment' AND ownerId = ? ORDER BY seq",
            {comment[0]["commentId"]});
    ASSERT_EQ(pictures.size(), 2u);
    // Width 10 belongs to image1, which was sent last, so seq follows the number in the part's
    // name and not the order of sending.
    EXPECT_EQ(pictures[0]["width"], 10);
    EXPECT_EQ(pictures[1]["width"], 30);
}

TEST_F(ForumUploadsTest, APictureThatCannotBeWrittenFailsTheUploadAndStoresNothing) {
    struct Case {
        const char* servlet;
        const char* kind;
        const char* table;
        const char* idColumn;
    };
    for (const Case& c : {Case{"sendComment", "comment", "forum_comments", "commentId"},
                          Case{"sendTopic", "topic", "forum_topics", "topicId"},
                          Case{"sendReport", "report", "forum_reports", "reportId"}}) {
        SCOPED_TRACE(c.servlet);
        // Works out the id the server will give the next row, because the blocking folder must
        // bear that id before the upload is sent. With a highest commentId of 7 the folder is
        // comment-8-2.png; COALESCE makes an empty table start at 1.
        const long long next = sql(std::string("SELECT COALESCE(MAX(") + c.idColumn +
                                   "), 0) + 1 AS id FROM " + c.table)[0]["id"];
        const auto uploads = server.filesDir() / "forum" / "uploads";
        const std::string stem = std::string(c.kind) + "-" + std::to_string(next) + "-";
        // A folder where the second picture's file would go.
        std::filesystem::create_directories(uploads / (stem + "2.png"));
        // One form serves all three servlets, so it carries the members of each.
        const json reply = post(c.servlet, {{"userId", "31", "", ""},
                                            {"tiebaId", "52001", "", ""},
                                            {"topicId", "600005", "", ""},
                                            {"title", "标题", "", ""},
                                            {"content", "文字", "", ""},
                                            {"image1", png(10, 10), "a.png", "image/png"},
                                            {"image2", png(10, 10), "b.png", "image/png"}});
        EXPECT_EQ(reply["retFlag"], false) << reply.dump();
        EXPECT_FALSE(reply["retMsg"].get<std::string>().empty());
        EXPECT_TRUE(
            sql(std::string("SELECT 1 FROM ") + c.table + " WHERE " + c.idColumn + " = ?", {next}).empty());
        EXPECT_TRUE(
            sql("SELECT 1 FROM forum_pictures WHERE ownerKind = ? AND ownerId = ?", {c.kind, next}).empty());
        // Nothing stands in the way of the first picture's file, so its absence shows that the
        // failure of the second leaves no half-finished upload.
        EXPECT_FALSE(std::filesystem::exists(uploads / (stem + "1.png"))) << "no file is left behind";
    }
}

TEST_F(ForumUploadsTest, PicturesLargerThan4096OnASideAreRefused) {
    struct Case {
        unsigned width, height;
        bool kept;
    };
    // 4096 is the last size kept and 4097 is tried on each side alone. 4294967295 has all 32 bits
    // set: read as a signed number it is -1, which a bare comparison with 4096 would let through.
    for (const Case& c : {Case{4096, 4096, true}, Case{4097, 10, false}, Case{10, 4097, false},
                          Case{4294967295u, 4294967295u, false}, Case{0, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const json reply = post("sendComment", {{"userId", "31", "", ""},
                                                {"tiebaId", "52001", "", ""},
                                                {"topicId", "600005", "", ""},
                                                {"content", "尺寸", "", ""},
                                                {"image1", png(c.width, c.height), "a.png", "image/png"}});
        EXPECT_EQ(reply["retFlag"], c.kept) << reply.dump();
    }
    EXPECT_TRUE(sql("SELECT 1 FROM forum_pictures WHERE width > 4096 OR height > 4096 OR width < 1").empty());
}

// A picture part that is a PNG header followed by a web page is kept as a .png; asked for with a
// NUL and another ending, it is not served, and never as a web page.
TEST_F(ForumUploadsTest, AStoredPictureIsNeverServedAsAPage) {
    const std::string page = png(10, 10) + "<html><script>alert(1)</script></html>";
    const json reply = post("sendComment", {{"userId", "31", "", ""},
                                            {"tiebaId", "52001", "", ""},
                                            {"topicId", "600005", "", ""},
                                            {"content", "页面", "", ""},
                                            {"image1", page, "a.html", "text/html"}});
    ASSERT_EQ(reply["retFlag"], true) << reply.dump();
    // The newest row is this upload's. Its path must end in .png although the part was sent as
    // a.html with type text/html.
    const std::string path =
        sql("SELECT path FROM forum_pictures ORDER BY rowid DESC LIMIT 1")[0]["path"].get<std::string>();
    ASSERT_EQ(path.substr(path.size() - 4), ".png");
    auto plain = client->Get("/" + path);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->get_header_value("Content-Type"), "image/png");
    // %00 is a NUL byte in a URL, while %2500 decodes to the text %00 and turns into a NUL only if
    // it is decoded twice.
    for (const std::string& suffix : {"%00.html", "%00", "%2500.html"}) {
        auto res = client->Get("/" + path + suffix);
        ASSERT_TRUE(res) << suffix;
        EXPECT_EQ(res->status, 404) << suffix;
        EXPECT_EQ(res->body.find("<script>"), std::string::npos) << suffix;
    }
}

TEST_F(ForumUploadsTest, AReportIsFiledUnderTheTopicsOwnForum) {
    // Forum 99 is not the topic's forum; the reply still succeeds, and the stored report must
    // carry the forum found through the topic.
    const json reply = post("sendReport", {{"userId", "31", "", ""},
                                           {"tiebaId", "99", "", ""},
                                           {"topicId", "600005", "", ""},
                                           {"title", "【举报】", "", ""},
                                           {"content", "广告", "", ""}});
    ASSERT_EQ(reply["retFlag"], true) << reply.dump();
    EXPECT_EQ(sql("SELECT tiebaId FROM forum_reports WHERE topicId = 600005 AND content = '广告'"),
              sql("SELECT tiebaId FROM forum_topics WHERE topicId = 600005"));
}

}  // namespace
