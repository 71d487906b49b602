// The member's profile writes of member.ws: head picture, e-mail address, signature, password and
// nickname, each only for a member who exists in the app and may use it.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "tests/PlatformServer/MemberMethodsFixture.h"

namespace {

using nlohmann::json;

// Adds what the replies alone can't show: the member's whole database row and the picture file as
// a client would fetch it. The tests compare both before and after a call, so a refused write that
// still changes something is noticed.
class MemberProfileMethodsTest : public MemberMethodsFixture {
protected:
    // EVP_EncodeBlock writes four characters for every three bytes begun and then a NUL, so the
    // buffer has one character more than the text. Four bytes need 4 * ((4 + 2) / 3) + 1 = 9
    // characters. The returned length leaves out the NUL, and the resize cuts it off.
    static std::string base64(const std::string& bytes) {
        std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
        out.resize(static_cast<size_t>(n));
        return out;
    }
    // Gives an empty string when the file can't be opened, so a test that needs a real picture has
    // to check the bytes first.
    std::string seededPicture() {
        std::ifstream in(server.filesDir() / "members" / "31.png", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Returns the row with all its columns, so that comparing two of these values catches a change
    // in a column the test doesn't name. A missing member gives null.
    json member(long long id) {
        auto rows = server.database().query("SELECT * FROM members WHERE id = ?", {id});
        return rows.empty() ? json() : rows[0];
    }
    // The base URL ends in a slash. Cutting one character less than its length keeps that slash as
    // the start of the path. A failed request or another status gives an empty string, which
    // equals no picture.
    std::string served(const std::string& url) {
        auto res = client->Get(url.substr(server.baseUrl().size() - 1));
        return res && res->status == 200 ? res->body : std::string();
    }
};

TEST_F(MemberProfileMethodsTest, WritesNeedAMemberOfTheAppWhoMayUseIt) {
    const json before = member(31);
    struct Case {
        const char* what;
        // Ids come as numbers and as texts, since the methods take both. A null appId stands for a
        // request without that member.
        json appId, id;
    } cases[] = {
        {"unknown member", "100001", "999"}, {"member of another app", "100001", "12"},
        {"disabled member", 10001, 13},      {"no member id", "100001", ""},
        {"no app id", nullptr, "31"},
    };
    const std::string picture = base64(seededPicture());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first tuple fixes the element type for the braced lists after it, which is why the
        // text values are written as std::string.
        for (const auto& [method, key, value] : {std::tuple{"updateHeadFace", "headFace", picture},
                                                 {"updateEmail", "email", std::string("x@tea.test")},
                                                 {"updateSignName", "signName", std::string("新签名")},
                                                 {"updatePassword", "password", std::string("newpass88")}}) {
            // The request carries member 31's real password and otherwise acceptable values, so
            // the refusal has to come from the member check. The message proves it: it is the same
            // for all four methods.
            json request = {{"id", c.id}, {key, value}, {"oldPassword", "tea12345"}};
            if (!c.appId.is_null()) request["appId"] = c.appId;
            json r = reply("member.ws", method, request);
            EXPECT_EQ(r["retFlag"], false) << method;
            EXPECT_EQ(r["retMsg"], "会员不存在") << method;
        }
    }
    EXPECT_EQ(member(31), before);
    EXPECT_EQ(reply("member.ws", "updateNickName",
                    {{"appId", "100001"}, {"id", "999"}, {"nickName", "新人"}})["retFlag"],
              false);
}

TEST_F(MemberProfileMethodsTest, HeadPictureIsKeptUnderANewAddressAndServed) {
    const std::string png = seededPicture();
    // A PNG begins with the byte 0x89 and then the letters PNG. This stops the test if the seeded
    // file isn't the picture that the later comparisons rely on.
    ASSERT_EQ(png.substr(1, 3), "PNG");
    json first =
        reply("member.ws", "updateHeadFace", {{"appId", "100001"}, {"id", "31"}, {"headFace", base64(png)}});
    ASSERT_EQ(first["retFlag"], true);
    const std::string url = first["headFace"];
    EXPECT_EQ(url.rfind(server.baseUrl() + "members/31-", 0), 0u) << url;
    EXPECT_EQ(served(url), png);
    // The column holds the address relative to the base URL, while the reply gives the full one.
    EXPECT_EQ(server.baseUrl() + member(31)["headFace"].get<std::string>(), url);

    // The same bytes are sent again, now with numeric ids. A new address therefore can't come from
    // a different picture.
    json second =
        reply("member.ws", "updateHeadFace", {{"appId", 100001}, {"id", 31}, {"headFace", base64(png)}});
    ASSERT_EQ(second["retFlag"], true);
    EXPECT_NE(second["headFace"], first["headFace"]) << "every picture has its own address";
    // The base URL is cut off with its slash. A path with a leading slash would replace filesDir()
    // in the join below instead of extending it.
    const std::string firstFile = url.substr(server.baseUrl().size());
    EXPECT_FALSE(std::filesystem::exists(server.filesDir() / firstFile)) << "the old picture is deleted";
    EXPECT_EQ(served(second["headFace"]), png);

    // Refused: nothing changes.
    const json before = member(31);
    // A PNG whose header claims more than 4096 pixels on a side.
    std::string huge = png;
    // In a PNG the width is the big-endian number in bytes 16 to 19, after the signature, the
    // chunk length and the name IHDR. Here it becomes 4294967295.
    huge.replace(16, 4, std::string("\xff\xff\xff\xff", 4));
    // The four fail at different points: text outside the base64 alphabet, valid base64 of
    // something that is no PNG, no data, and a PNG with an excessive width.
    for (const std::string& bad :
         {std::string("not base64!"), base64("GIF89a not a png"), std::string(), base64(huge)}) {
        json r = reply("member.ws", "updateHeadFace", {{"appId", "100001"}, {"id", "31"}, {"headFace", bad}});
        EXPECT_EQ(r["retFlag"], false);
        EXPECT_EQ(r["retMsg"], "头像图片无效");
    }
    EXPECT_EQ(member(31), before);
}

TEST_F(MemberProfileMethodsTest, EmailSignatureAndPasswordChecks) {
    // The signature limit is 16 characters, not bytes: the accepted text takes 48 bytes in UTF-8,
    // and one character more is refused. An empty signature is allowed and clears the column.
    struct Case {
        const char* method;
        json request;
        bool accepted;
        const char* column;  // the column that holds the value afterwards (accepted only)
        const char* stored;
    } cases[] = {
        {"updateEmail", {{"email", "lin@tea"}}, false, nullptr, nullptr},
        {"updateEmail", {{"email", "lin.new@tea.example"}}, true, "email", "lin.new@tea.example"},
        {"updateSignName", {{"signName", "一二三四五六七八九十一二三四五六七"}}, false, nullptr, nullptr},
        {"updateSignName",
         {{"signName", "一二三四五六七八九十一二三四五六"}},
         true,
         "signName",
         "一二三四五六七八九十一二三四五六"},
        {"updateSignName", {{"signName", ""}}, true, "signName", ""},
        {"updatePassword", {{"oldPassword", "wrong999"}, {"password", "fresh2026"}}, false, nullptr, nullptr},
        {"updatePassword", {{"oldPassword", "tea12345"}, {"password", "short"}}, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump());
        // Taken anew for each case, because the accepted cases change the row for those that
        // follow.
        const json before = member(31);
        json request = c.request;
        request["appId"] = "100001";
        request["id"] = "31";
        json r = reply("member.ws", c.method, request);
        EXPECT_EQ(r["retFlag"], c.accepted);
        if (c.accepted)
            EXPECT_EQ(member(31)[c.column], c.stored);
        else
            EXPECT_EQ(member(31), before);
    }

    // Works only because both refused password changes above left tea12345 in place. The two
    // logins then show that the new password replaces the old one.
    json r =
        reply("member.ws", "updatePassword",
              {{"appId", "100001"}, {"id", "31"}, {"oldPassword", "tea12345"}, {"password", "fresh2026"}});
    ASSERT_EQ(r["retFlag"], true);
    EXPECT_EQ(reply("member.ws", "login",
                    {{"appId", 100001}, {"phone", "13800138000"}, {"password", "tea12345"}})["retFlag"],
              false);
    EXPECT_EQ(reply("member.ws", "login",
                    {{"appId", 100001}, {"phone", "13800138000"}, {"password", "fresh2026"}})["retFlag"],
              true);
}

TEST_F(MemberProfileMethodsTest, NicknameIsSetOnce) {
    auto set = [&](const std::string& nickName) {
        return reply("member.ws", "updateNickName",
                     {{"appId", "100001"}, {"id", "33"}, {"nickName", nickName}});
    };
    // Eleven characters are one too many; the ten further down are accepted. Neither refused try
    // uses up the single chance to set a name.
    EXPECT_EQ(set("一二三四五六七八九十一")["retFlag"], false);
    EXPECT_EQ(set("")["retFlag"], false);
    EXPECT_EQ(member(33)["userName"], "");
    json r = set("一二三四五六七八九十");
    ASSERT_EQ(r["retFlag"], true);
    EXPECT_EQ(member(33)["userName"], "一二三四五六七八九十");
    // This name would be short enough, so the refusal is about the name already set, as the
    // message confirms.
    r = set("再改一次");
    EXPECT_EQ(r["retFlag"], false);
    EXPECT_EQ(r["retMsg"], "昵称只能设置一次");
    EXPECT_EQ(set("茶友")["retFlag"], false);
    EXPECT_EQ(reply("member.ws", "updateNickName",
                    {{"appId", "100001"}, {"id", "31"}, {"nickName", "改名"}})["retFlag"],
              false)
        << "a member with a nickname keeps it";
}

}  // namespace
