// The forum's form uploads end to end: the exact multipart bodies the client sends to the three
// servlets, what the local platform server stores of them, what it refuses, and how photos are sized.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/Forum/ForumUpload.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageRepresentation.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// Sends the forum's uploads to the local server and compares the bytes on both sides. The tests
// build a request, through ForumUpload or by hand, and pass it to send, which runs the main loop
// until one of two handlers has set an outcome. They then look at the outcome's text, at the
// request the server recorded and, through rows, at what its database and files hold. A last test
// needs no server and checks the size photos are encoded at.
class ForumUploadTest : public ForumTestBase {
protected:
    static std::shared_ptr<const ui::Image> photo(double width, double height, const ui::Color& colour) {
        return ui::Image::imageWithColor(colour, {width, height});
    }
    // Sends the upload and waits for its outcome on the main thread.
    std::optional<ForumUpload::Outcome> send(const std::shared_ptr<net::FormDataRequest>& request,
                                             bool* failed = nullptr) {
        std::optional<ForumUpload::Outcome> outcome;
        // A reply from the server goes through ForumUpload::read, whatever its status, while a
        // request that gets no reply ends in the second handler. The handlers write to locals of
        // this method by reference, so it must stay here until one has run.
        request->startAsynchronous([&](const net::HttpResponse& r) { outcome = ForumUpload::read(r); },
                                   [&](const net::HttpResult&) {
                                       if (failed) *failed = true;
                                       outcome = ForumUpload::Outcome{false, ForumUpload::kFailureText};
                                   });
        // When the wait runs out, the failure is recorded and an empty outcome is returned, so
        // callers assert on it before reading it.
        EXPECT_TRUE(runUntil([&] {
            loop().drain();
            return outcome.has_value();
        }));
        return outcome;
    }
    nlohmann::json rows(const std::string& sql, const std::vector<nlohmann::json>& params = {}) {
        return server.database().query(sql, params);
    }
};

TEST_F(ForumUploadTest, TheThreeUploadsSendTheirFieldsThenThePhotosAndTheServerStoresThem) {
    // The tags are deliberately not in rising order: the parts must be numbered image1 and image2
    // by position, while the file names 2003.jpg and 2001.jpg come from the tags.
    const std::vector<PhotoItemInfo> photos = {{photo(300, 200, ui::Color::redColor()), 2003},
                                               {photo(120, 90, ui::Color::blueColor()), 2001}};
    struct Case {
        const char* servlet;
        // The content has to stay the last field of a case, because the query for the stored text
        // is bound to fields.back(). The quotes, the ampersand and the line break in the contents
        // must arrive unescaped.
        ForumUpload::Fields fields;
        const char* message;
        const char* stored;  // the query that finds the stored text, by its content
        const char* kind;    // of the stored pictures
    } cases[] = {
        {"servlet/sendComment",
         {{"userId", "31"},
          {"tiebaId", "52001"},
          {"topicId", "600005"},
          {"content", "评论 #(赞) & \"引号\""}},
         "评论成功",
         "SELECT commentId AS id FROM forum_comments WHERE topicId = 600005 AND content = ?",
         "comment"},
        {"servlet/sendTopic",
         {{"tiebaId", "52001"}, {"userId", "31"}, {"title", "新主题"}, {"content", "主题内容\n第二行"}},
         "发表成功",
         "SELECT topicId AS id FROM forum_topics WHERE title = '新主题' AND content = ?",
         "topic"},
        {"servlet/sendReport",
         {{"tiebaId", "52001"},
          {"userId", "31"},
          {"topicId", "600005"},
          {"title", "【iPhone举报】"},
          {"content", "举报：广告"}},
         "举报成功",
         "SELECT reportId AS id FROM forum_reports WHERE topicId = 600005 AND content = ?",
         "report"},
    };
    for (const Case& c : cases) {
        auto request = ForumUpload::request(c.servlet, c.fields, photos, 320);
        // The body: every field, then the photos numbered in their order and named after their tags.
        const std::string b = "--" + request->boundary();
        // A boundary line opens the body and one follows every part, so it closes one part and
        // begins the next. The one after the second photo ends in two more dashes, which marks the
        // end of a multipart body.
        std::string expected = b + "\r\n";
        for (const auto& [name, value] : c.fields)
            expected +=
                "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n" + b + "\r\n";
        expected +=
            "Content-Disposition: form-data; name=\"image1\"; filename=\"2003.jpg\"\r\nContent-Type: "
            "image/jpeg\r\n\r\n" +
            ForumUpload::photoData(*photos[0].image, 320) + "\r\n" + b + "\r\n";
        expected +=
            "Content-Disposition: form-data; name=\"image2\"; filename=\"2001.jpg\"\r\nContent-Type: "
            "image/jpeg\r\n\r\n" +
            ForumUpload::photoData(*photos[1].image, 320) + "\r\n" + b + "--\r\n";
        // Compared with == inside EXPECT_TRUE, so a mismatch names the servlet and does not print
        // the JPEG bytes. Encoding a photo twice must give the same bytes for this to hold.
        EXPECT_TRUE(request->body() == expected) << c.servlet;
        EXPECT_EQ(request->url(), server.baseUrl() + c.servlet);

        const auto outcome = send(request);
        ASSERT_TRUE(outcome) << c.servlet;
        EXPECT_TRUE(outcome->sent) << c.servlet << ": " << outcome->message;
        EXPECT_EQ(outcome->message, c.message);
        const auto recorded = server.lastRequests().back();
        EXPECT_EQ(recorded.target, std::string("/") + c.servlet);
        EXPECT_TRUE(recorded.body == expected) << "received as sent";
        EXPECT_NE(recorded.raw.find("Content-Type: multipart/form-data; charset=utf-8; boundary=" +
                                    request->boundary()),
                  std::string::npos);

        const auto stored = rows(c.stored, {c.fields.back().second});
        ASSERT_EQ(stored.size(), 1u) << c.servlet;
        // The pictures are tied to the stored text by kind and id, and seq gives back the order of
        // sending: the first is the 300 x 200 photo, the second the 120 x 90 one. Both are
        // narrower than 640, so they keep their size.
        const auto pictures = rows(
            "SELECT path, width, height FROM forum_pictures WHERE ownerKind = ? AND ownerId = ? "
            "ORDER BY seq",
            {c.kind, stored[0]["id"]});
        ASSERT_EQ(pictures.size(), 2u) << c.servlet;
        EXPECT_EQ(pictures[0]["width"], 300);
        EXPECT_EQ(pictures[1]["height"], 90);
        // The stored path is relative to the server's files folder. The file is read in binary
        // mode and has to equal the encoded photo byte for byte.
        std::ifstream file(server.filesDir() / pictures[0]["path"].get<std::string>(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        EXPECT_EQ(bytes.str(), ForumUpload::photoData(*photos[0].image, 320)) << "the picture as sent";
    }
}

// Six uploads break one rule after another, and each must bring that rule's message and leave no
// trace. The second has a good JPEG before the bad part, so one bad part refuses the whole upload.
// The 9 MiB part is no JPEG either, yet the expected answer is about its size. Ten copies are one
// more than the nine allowed.
TEST_F(ForumUploadTest, TheServerRefusesWhatIsNoPictureTooMuchOrFromNobodyAndStoresNothing) {
    const std::string jpeg = ForumUpload::photoData(*photo(40, 40, ui::Color::greenColor()), 320);
    struct Case {
        std::string userId;
        std::string content;
        std::vector<std::string> parts;
        const char* message;
    } cases[] = {
        {"31", "文字", {"GIF89a not a picture"}, "只能上传图片"},
        {"31", "文字", {jpeg, "<html>"}, "只能上传图片"},
        {"31", "文字", {std::string(9 * 1024 * 1024, '\xff')}, "图片太大了"},
        {"31", "文字", std::vector<std::string>(10, jpeg), "最多添加9张照片"},
        {"", "文字", {jpeg}, "请先登录"},
        {"31", "", {}, "内容不能为空"},
    };
    // Counted before the first upload and compared after the last, so a comment stored by one of
    // the refused uploads shows up in the final check.
    const auto before = rows("SELECT COUNT(*) AS n FROM forum_comments")[0]["n"];
    for (const Case& c : cases) {
        // Built by hand, not with ForumUpload::request, which takes photos and not raw bytes. All
        // parts claim to be image/jpeg, so the server has to judge the bytes and not the declared
        // type.
        auto request = net::FormDataRequest::create(server.baseUrl() + "servlet/sendComment");
        for (const auto& [name, value] : ForumUpload::Fields{
                 {"userId", c.userId}, {"tiebaId", "52001"}, {"topicId", "600005"}, {"content", c.content}})
            request->addPostValue(name, value);
        int n = 0;
        for (const auto& part : c.parts)
            request->addData("image" + std::to_string(++n), part, "1.jpg", "image/jpeg");
        const auto outcome = send(request);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->sent) << c.message;
        EXPECT_EQ(outcome->message, c.message);
    }
    EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM forum_comments")[0]["n"], before);
    // Looks for pictures under the upload folder only, since the seed may hold others. No earlier
    // upload may be in the database when the test starts.
    EXPECT_TRUE(rows("SELECT 1 FROM forum_pictures WHERE path LIKE 'forum/uploads/%'").empty());
}

TEST_F(ForumUploadTest, AFailedUploadOrAnUnreadableReplyShowsAFixedTextNeverTheBody) {
    for (const auto fault : {platform_server::Fault::Kind::Http500, platform_server::Fault::Kind::Garbage,
                             platform_server::Fault::Kind::Drop}) {
        // The fault is set anew before every request. With Http500 and Garbage a reply still comes
        // and ForumUpload::read has to turn it into the fixed text. With Drop there is none, and
        // send's failure handler supplies that text.
        server.setFault("servlet", "sendComment", {fault});
        bool failed = false;
        const auto outcome =
            send(ForumUpload::request("servlet/sendComment", {{"userId", "31"}, {"content", "x"}}, {}, 320),
                 &failed);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->sent);
        EXPECT_EQ(outcome->message, ForumUpload::kFailureText);
        // Tells the two ways apart: the flag may be set for the dropped connection alone, which
        // shows that the other two faults went through the reading of the reply.
        EXPECT_EQ(failed, fault == platform_server::Fault::Kind::Drop);
    }
}

// The limit is twice the sending view's width, here 2 * 320 = 640 pixels. A wider photo is brought
// down to it with its proportions kept, one of exactly 640 is left alone, and a smaller one is not
// enlarged. The bytes are decoded again, so the sizes are those a receiver would see.
TEST_F(ForumUploadTest, PhotosWiderThanTwiceTheSendingViewAreSentAtThatWidth) {
    struct Case {
        double width, height, sendingWidth;
        int sentWidth, sentHeight;
    } cases[] = {
        {3000, 2000, 320, 640, 427},  // 2000 * 640 / 3000 = 426.7, rounded up
        {640, 480, 320, 640, 480},    // exactly twice: as it is
        {100, 50, 320, 100, 50},
    };
    for (const Case& c : cases) {
        const std::string sent =
            ForumUpload::photoData(*photo(c.width, c.height, ui::Color::orangeColor()), c.sendingWidth);
        auto decoded = ui::Image::imageWithData(sent);
        ASSERT_TRUE(decoded) << c.width;
        EXPECT_EQ(decoded->pixelWidth(), c.sentWidth);
        EXPECT_EQ(decoded->pixelHeight(), c.sentHeight);
        // A JPEG file begins with the bytes FF D8. Two bytes are compared, so the rest of the
        // header does not matter.
        EXPECT_EQ(sent.compare(0, 2, "\xff\xd8"), 0) << "JPEG";
    }
}

}  // namespace
