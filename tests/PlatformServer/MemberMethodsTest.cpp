// The member accounts of member.ws and sms.ws: hashed passwords, picture codes, SMS codes and the
// sendSMS signature.
#include <regex>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>

#include "tests/PlatformServer/MemberMethodsFixture.h"

namespace {

using nlohmann::json;

// Supplies what a member would otherwise read off a picture or a phone: the codes are taken from
// the server's own tables, and the sendSMS signature is computed here, apart from the server's
// code. Requests go through the fixture's reply, so they carry the device DEVICE-1 that
// pictureCode looks for.
class MemberMethodsTest : public MemberMethodsFixture {
protected:
    static std::string md5(const std::string& text) {
        unsigned char d[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_Digest(text.data(), text.size(), d, &n, EVP_md5(), nullptr);
        // Sixteen bytes make 32 digits plus a closing NUL. Each snprintf writes two digits and a
        // NUL that the next one overwrites; the last NUL lands in hex[32].
        char hex[33];
        for (unsigned i = 0; i < n; ++i) snprintf(hex + 2 * i, 3, "%02x", d[i]);
        return std::string(hex, 32);
    }
    // Hashes slices of phone and app id around a fixed key. For 13600136002 and 100001 they are
    // 1360, 01, 0136, 1000, then the key, then 002; the app id's second slice is shorter because
    // substr stops at the end. An app id under 4 characters or a phone under 8 would make substr
    // throw.
    static std::string signature(const std::string& phone, const std::string& appId) {
        return md5(phone.substr(0, 4) + appId.substr(4, 4) + phone.substr(4, 4) + appId.substr(0, 4) +
                   "Lm0r4-SmsK3y-15" + phone.substr(8, 3));
    }

    // Empty when the device has no code. The query sets no order, so the result is sure to be the
    // latest code only while the device has a single row.
    std::string pictureCode() {
        auto rows =
            server.database().query("SELECT code FROM member_picture_codes WHERE device = 'DEVICE-1'");
        return rows.empty() ? std::string() : rows[0]["code"].get<std::string>();
    }
    // The newest code sent to the phone, by highest id, or empty when there is none.
    std::string smsCode(const std::string& phone) {
        auto rows =
            server.database().query("SELECT code FROM sms_codes WHERE phone = ? ORDER BY id DESC", {phone});
        return rows.empty() ? std::string() : rows[0]["code"].get<std::string>();
    }
};

TEST_F(MemberMethodsTest, SignInChecksTheHashedPassword) {
    json ok =
        reply("member.ws", "login", {{"appId", 100001}, {"phone", "13800138000"}, {"password", "tea12345"}});
    EXPECT_EQ(ok["retFlag"], true);
    EXPECT_EQ(ok["id"], 31);
    EXPECT_EQ(ok["nickName"], "茶友小林");
    EXPECT_EQ(ok["headFace"], server.baseUrl() + "members/31.png");
    EXPECT_EQ(ok["nickNameRight"], false);
    // Each request differs from the good one in a single point: a password one character short,
    // another phone, another app, no password. The third shows that an account counts only within
    // its own app.
    for (const json& bad : {json{{"appId", 100001}, {"phone", "13800138000"}, {"password", "tea1234"}},
                            json{{"appId", 100001}, {"phone", "13800138001"}, {"password", "tea12345"}},
                            json{{"appId", 10001}, {"phone", "13800138000"}, {"password", "tea12345"}},
                            json{{"appId", 100001}, {"phone", "13800138000"}}})
        EXPECT_EQ(reply("member.ws", "login", bad)["retFlag"], false) << bad;
    EXPECT_EQ(reply("member.ws", "login",
                    {{"appId", 100001}, {"phone", "13700137000"}, {"password", "name2024"}})["nickNameRight"],
              true);

    // Registration stores a salted hash, never the password.
    ASSERT_EQ(reply("member.ws", "getCode", {{"appId", "100001"}})["retFlag"], true);
    // The picture code has to be asked for first, since pictureCode reads the row that request
    // leaves in the database.
    json reg = reply("member.ws", "registerNew",
                     {{"appId", 100001},
                      {"phone", "13600136000"},
                      {"password", "green789"},
                      {"email", "a@b.teashop"},
                      {"nickName", "新茶友"},
                      {"sex", "0"},
                      {"code", pictureCode()}});
    // registerNew answers with a number, and a JSON 1 does not equal true, so the check is against
    // 1.
    ASSERT_EQ(reg["retFlag"], 1) << reg;
    auto rows = server.database().query("SELECT passwordHash FROM members WHERE phone = '13600136000'");
    const std::string stored = rows[0]["passwordHash"].get<std::string>();
    // rfind from position 0 can only match at the start, so this tests the prefix that names the
    // hashing scheme.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(stored.find("green789"), std::string::npos);
    EXPECT_EQ(reply("member.ws", "login",
                    {{"appId", 100001}, {"phone", "13600136000"}, {"password", "green789"}})["retFlag"],
              true);
}

TEST_F(MemberMethodsTest, RegistrationFlags) {
    struct Case {
        const char* name;
        json change;
        int flag;
    };
    // Flag 0 is a wrong picture code, 2 a phone already registered, 3 a member that breaks its
    // rule, and 1 success. The accepted case stands last because it takes the phone number that
    // the other cases share.
    const Case cases[] = {{"wrong picture code", {{"code", "zzzz"}}, 0},
                          {"phone taken", {{"phone", "13800138000"}}, 2},
                          {"nickname of 11", {{"nickName", "一二三四五六七八九十一"}}, 3},
                          {"short password", {{"password", "abc"}}, 3},
                          {"bad e-mail", {{"email", "a@b"}}, 3},
                          {"accepted", json::object(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked for anew in each round, so that no case depends on whether the one before used up
        // its code.
        ASSERT_EQ(reply("member.ws", "getCode", {{"appId", "100001"}})["retFlag"], true);
        json request = {{"appId", 100001},      {"phone", "13600136001"}, {"password", "green789"},
                        {"email", "a@b.cn"},    {"nickName", "新茶友"},   {"sex", "1"},
                        {"code", pictureCode()}};
        // Overwrites one member of a request that is otherwise valid, so the flag can only come
        // from that member. For the wrong code it replaces the real one just read.
        request.update(c.change);
        EXPECT_EQ(reply("member.ws", "registerNew", request)["retFlag"], c.flag);
    }
}

TEST_F(MemberMethodsTest, PictureCodeIsAServedPng) {
    json r = reply("sms.ws", "getImageCode", {{"appId", "100001"}});
    ASSERT_EQ(r["retFlag"], true);
    const std::string url = r["imageURL"];
    ASSERT_EQ(url.rfind(server.baseUrl() + "codes/", 0), 0u) << url;
    // The base URL ends in a slash, and starting one character before its end keeps that slash as
    // the start of the path, giving /codes/ and the file name.
    auto res = client->Get(url.substr(server.baseUrl().size() - 1));
    ASSERT_TRUE(res && res->status == 200);
    // Byte 0 of a PNG is 0x89, and the letters follow in bytes 1 to 3.
    EXPECT_EQ(res->body.substr(1, 3), "PNG");
    EXPECT_EQ(pictureCode().size(), 4u);
}

// The steps build on each other: the phone starts without a code, a refused sendSMS must leave it
// so, and the one accepted sendSMS supplies the code for the rest.
TEST_F(MemberMethodsTest, SmsCodesNeedTheSignatureAndExpire) {
    const std::string phone = "13600136002";
    EXPECT_EQ(reply("sms.ws", "checkPhoneState",
                    {{"appId", 100001}, {"phone", phone}, {"phoneCheckType", 0}})["needImageCode"],
              false);
    EXPECT_EQ(reply("sms.ws", "checkPhoneState",
                    {{"appId", 100001}, {"phone", "13800138000"}, {"phoneCheckType", 0}})["retFlag"],
              false);  // registered already
    // md5 of another text has the right form, 32 hex digits, but is not the signature for this
    // phone and app.
    EXPECT_EQ(reply("sms.ws", "sendSMS",
                    {{"appId", 100001}, {"phone", phone}, {"verifyCode", md5("x")}})["retFlag"],
              false);
    EXPECT_TRUE(smsCode(phone).empty());
    json sent = reply("sms.ws", "sendSMS",
                      {{"appId", 100001}, {"phone", phone}, {"verifyCode", signature(phone, "100001")}});
    ASSERT_EQ(sent["retFlag"], true) << sent;
    EXPECT_EQ(sent["waitTime"], 1);
    EXPECT_EQ(smsCode(phone).size(), 6u);
    // A second code within ten minutes needs a picture code.
    EXPECT_EQ(reply("sms.ws", "checkPhoneState",
                    {{"appId", 100001}, {"phone", phone}, {"phoneCheckType", 0}})["needImageCode"],
              true);

    // Seven characters can never equal a code of six, so this is wrong whatever code was drawn.
    json wrongCode = {{"appId", 100001},
                      {"phone", phone},
                      {"nickName", "短信茶友"},
                      {"password", "leaf2024"},
                      {"smsCode", "000000x"}};
    EXPECT_EQ(reply("sms.ws", "smsRegist", wrongCode)["retFlag"], false);
    // Sets the expiry in the database instead of waiting; the code sent next is the right one, so
    // only its age can have it refused.
    server.database().run("UPDATE sms_codes SET expiresAt = 0");
    json expired = wrongCode;
    expired["smsCode"] = smsCode(phone);
    EXPECT_EQ(reply("sms.ws", "smsRegist", expired)["retFlag"], false);
    // With the expiry moved far ahead the same request succeeds, which also shows that the two
    // refused tries did not use up the code.
    server.database().run("UPDATE sms_codes SET expiresAt = 1e12");
    json reg = reply("sms.ws", "smsRegist", expired);
    ASSERT_EQ(reg["retFlag"], true) << reg;
    EXPECT_EQ(reg["phoneState"], 2);
    EXPECT_EQ(reply("sms.ws", "smsRegist", expired)["retFlag"], false);  // a code serves once
}

TEST_F(MemberMethodsTest, SmsSignInAndVerification) {
    // The password is right but the phone is not yet confirmed: the sign-in answers phoneState 1
    // and withholds the member's id until confirmOldPhone has succeeded.
    json unverified =
        reply("sms.ws", "smsLogin", {{"appId", 100001}, {"phone", "13900139000"}, {"password", "verify888"}});
    EXPECT_EQ(unverified["retFlag"], true);
    EXPECT_EQ(unverified["phoneState"], 1);
    EXPECT_FALSE(unverified.contains("id"));
    // Puts a known code straight into the table, so that this test needs neither sendSMS nor its
    // signature.
    server.database().run(
        "INSERT INTO sms_codes (appId, phone, code, sentAt, expiresAt) VALUES (100001, '13900139000', "
        "'424242', 0, 1e12)");
    json confirmed = reply("sms.ws", "confirmOldPhone",
                           {{"appId", 100001}, {"phone", "13900139000"}, {"smsCode", "424242"}});
    EXPECT_EQ(confirmed["retFlag"], true);
    EXPECT_EQ(confirmed["id"], 32);
    EXPECT_EQ(reply("sms.ws", "smsLogin",
                    {{"appId", 100001}, {"phone", "13900139000"}, {"password", "verify888"}})["phoneState"],
              2);

    server.database().run(
        "INSERT INTO sms_codes (appId, phone, code, sentAt, expiresAt) VALUES (100001, '13800138000', "
        "'515151', 0, 1e12)");
    EXPECT_EQ(reply("sms.ws", "resetPassword",
                    {{"appId", 100001},
                     {"phone", "13800138000"},
                     {"password", "newleaf1"},
                     {"smsCode", "515151"}})["retFlag"],
              true);
    // After the reset the old password must fail and the new one work; checking only the new one
    // would miss a server that accepts both.
    EXPECT_EQ(reply("sms.ws", "smsLogin",
                    {{"appId", 100001}, {"phone", "13800138000"}, {"password", "tea12345"}})["retFlag"],
              false);
    EXPECT_EQ(reply("sms.ws", "smsLogin",
                    {{"appId", 100001}, {"phone", "13800138000"}, {"password", "newleaf1"}})["retFlag"],
              true);
}

TEST_F(MemberMethodsTest, RecoveryMailIsKeptNotSent) {
    EXPECT_EQ(reply("member.ws", "findPassword",
                    {{"appId", "100001"}, {"phone", "13800138000"}, {"email", "x@tea.test"}})["retFlag"],
              false);
    EXPECT_EQ(reply("member.ws", "findPassword",
                    {{"appId", "100001"}, {"phone", "13800138000"}, {"email", "lin@tea.test"}})["retFlag"],
              true);
    // The whole table is compared, so the one row must come from the second request: the first,
    // with an e-mail that is not the member's, left nothing.
    auto mails = server.database().query("SELECT memberId, email FROM recovery_mails");
    EXPECT_EQ(mails, (json::array({{{"memberId", 31}, {"email", "lin@tea.test"}}})));
}

}  // namespace
