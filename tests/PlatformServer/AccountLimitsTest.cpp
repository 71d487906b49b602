// Guessing and hammering the accounts: SMS codes, sign-in tries, codes sent to a phone, and how
// platform users' passwords are kept. The server runs on a manual clock.
#include <memory>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// Runs the server on a clock that the test moves by hand, so waits of minutes or an hour take no
// real time. The server's clock function and the fixture share one number: advance changes it, and
// the server sees the new time at its next reading.
class AccountLimitsTest : public ServerFixture {
protected:
    AccountLimitsTest() : AccountLimitsTest(std::make_shared<double>(1'800'000'000.0)) {}

    void advance(double seconds) { *now_ += seconds; }

    json reply(const std::string& service, const std::string& method, const json& request) {
        return call(service, method, request, {{"imei", "DEVICE-1"}});
    }

    // The 16 digest bytes become 32 lowercase hex digits. Each snprintf also writes a terminating
    // zero, which the next pair overwrites, so the buffer needs 33 characters.
    static std::string md5(const std::string& text) {
        unsigned char d[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_Digest(text.data(), text.size(), d, &n, EVP_md5(), nullptr);
        char hex[33];
        for (unsigned i = 0; i < n; ++i) snprintf(hex + 2 * i, 3, "%02x", d[i]);
        return std::string(hex, 32);
    }

private:
    // The base class is built before now_, so it can copy the pointer before the move empties the
    // parameter. Both must hold the same pointer, or advance would not reach the server.
    explicit AccountLimitsTest(std::shared_ptr<double> now)
        : ServerFixture(withClock(now)), now_(std::move(now)) {}
    static platform_server::ServerOptions withClock(std::shared_ptr<double> now) {
        platform_server::ServerOptions options;
        // The function captures the pointer by value and so keeps the number alive as long as the
        // server holds the clock.
        options.clock = [now] { return *now; };
        return options;
    }
    std::shared_ptr<double> now_;
};

TEST_F(AccountLimitsTest, AnSmsCodeIsSpentAfterFiveWrongTries) {
    auto reset = [&](const std::string& code) {
        return reply(
            "sms.ws", "resetPassword",
            {{"appId", 100001}, {"phone", "13800138000"}, {"password", "newpass1"}, {"smsCode", code}});
    };
    // The code is put straight into the table, so its value is known and no sending limit applies.
    // Its expiry of 1e12 lies far beyond the clock's 1.8e9, which rules out expiry as the reason
    // for a refusal.
    auto sendCode = [&](const std::string& code) {
        server.database().run(
            "INSERT INTO sms_codes (appId, phone, code, sentAt, expiresAt) VALUES (100001, '13800138000', ?, "
            "1.8e9, 1e12)",
            {code});
    };
    sendCode("482913");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reset("000000")["retFlag"], false);
    EXPECT_EQ(reset("482913")["retFlag"], true) << "four wrong tries leave the code good";

    sendCode("571204");
    // Empty codes alternate with wrong ones: three tries send 000000 and two send nothing. Unless
    // the empty ones counted too, the code would still be good after this loop.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reset(i % 2 ? "" : "000000")["retFlag"], false);
    EXPECT_EQ(reset("571204")["retFlag"], false) << "the fifth wrong try spends the code";
}

TEST_F(AccountLimitsTest, APhoneGetsAFewCodesAnHour) {
    const std::string phone = "13800138000", appId = "100001";
    // The signature mixes pieces of the phone and the app id around a fixed string. substr stops
    // at the end of the text, so appId.substr(4, 4) gives just "01"; the phone's pieces are 1380,
    // 0138 and 000.
    const std::string signature = md5(phone.substr(0, 4) + appId.substr(4, 4) + phone.substr(4, 4) +
                                      appId.substr(0, 4) + "Lm0r4-SmsK3y-15" + phone.substr(8, 3));
    // Each send first requests a new picture code and reads it from the database, as a person
    // would read it from the picture.
    auto send = [&] {
        reply("sms.ws", "getImageCode", {{"appId", 100001}});
        auto rows =
            server.database().query("SELECT code FROM member_picture_codes WHERE device = 'DEVICE-1'");
        return reply("sms.ws", "sendSMS",
                     {{"appId", 100001},
                      {"phone", phone},
                      {"verifyCode", signature},
                      {"imageCode", rows.empty() ? "" : rows[0]["code"]}});
    };
    // The sends fall at 0, 61, 122, 183 and 244 seconds and the refused sixth at 305, so it too
    // comes more than a minute after the one before. After another 3600 seconds even the fifth is
    // over an hour old.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(send()["retFlag"], true) << i;
        advance(61);
    }
    EXPECT_EQ(send()["retFlag"], false);
    advance(3600);
    EXPECT_EQ(send()["retFlag"], true);
}

// Each sign-in, after ten wrong tries in a row, waits a minute even for the right password, and
// twice as long after another wrong try.
TEST_F(AccountLimitsTest, SignInWaitsAfterTenWrongTriesAndLongerAfterMore) {
    struct SignIn {
        const char* service;
        const char* method;
        json right, wrong;
    };
    // The rows use different accounts. In the last one the wrong tries name the account by its
    // mail address and the right ones by its user name, so the wait must belong to the account and
    // not to the name typed.
    const SignIn signIns[] = {
        {"member.ws",
         "login",
         {{"appId", 100001}, {"phone", "13800138000"}, {"password", "tea12345"}},
         {{"appId", 100001}, {"phone", "13800138000"}, {"password", "tea00000"}}},
        {"sms.ws",
         "smsLogin",
         {{"appId", 100001}, {"phone", "13900139000"}, {"password", "verify888"}},
         {{"appId", 100001}, {"phone", "13900139000"}, {"password", "verify000"}}},
        {"info.ws",
         "login",
         {{"userName", "chayu_maker"}, {"passWord", "secret123"}},
         {{"userName", "maker@lumora.test"}, {"passWord", "secret000"}}},
    };
    for (const auto& s : signIns) {
        SCOPED_TRACE(std::string(s.service) + " " + s.method);
        auto tryWith = [&](const json& request) { return reply(s.service, s.method, request)["retFlag"]; };
        // The right try after nine wrong ones also resets the count, so the next ten start from
        // zero. The tenth locks for a minute; at 61 seconds the eleventh wrong try locks for 120.
        // The right password fails 61 seconds later and works after 60 more, at 121.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(tryWith(s.wrong), false);
        EXPECT_EQ(tryWith(s.right), true) << "nine wrong tries do not lock";
        for (int i = 0; i < 10; ++i) EXPECT_EQ(tryWith(s.wrong), false);
        EXPECT_EQ(tryWith(s.right), false);
        advance(61);
        EXPECT_EQ(tryWith(s.wrong), false);
        advance(61);
        EXPECT_EQ(tryWith(s.right), false) << "the eleventh wrong try makes the wait two minutes";
        advance(60);
        EXPECT_EQ(tryWith(s.right), true);
        // One wrong try straight after the success would lock again if the earlier ones were still
        // counted.
        EXPECT_EQ(tryWith(s.wrong), false);
        EXPECT_EQ(tryWith(s.right), true) << "a right try forgets the wrong ones";
    }
}

TEST_F(AccountLimitsTest, PlatformUsersPasswordsAreKeptSaltedAndHashed) {
    // The search covers the dump of whole rows, so a plain password in any column would be found.
    const json users = server.database().query("SELECT * FROM platform_users");
    ASSERT_FALSE(users.empty());
    for (const char* password : {"secret123", "pass456"})
        EXPECT_EQ(users.dump().find(password), std::string::npos) << password;
    // rfind with start 0 can match at the beginning alone, which makes this a test of the prefix.
    for (const json& user : users)
        EXPECT_EQ(user["passwordHash"].get<std::string>().rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(reply("info.ws", "login", {{"userName", "second_maker"}, {"passWord", "pass456"}})["retFlag"],
              true);
}

}  // namespace
