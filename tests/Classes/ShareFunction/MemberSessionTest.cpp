/*
 * Follows a member's session through its two copies: the "userInfoDefaults" record in the user
 * defaults, which is also on disk, and the mirror in AppState. PublicMethod::saveUserLoginInfo
 * turns a server reply into both, MemberSession::restore fills the mirror from the record after a
 * restart, and MemberSession::end clears both and deletes the cached head picture. Each test works
 * in a temporary home folder, which has to be set before the defaults are used.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/support/TestSupport.h"

namespace {

class MemberSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here stops the test before its body runs, so no test writes its record into
        // some other home.
        ASSERT_TRUE(ns::Sandbox::setHome(home_.path()));
        AppState::reset();
    }
    void TearDown() override { AppState::reset(); }

    // The record as the running process sees it; a missing value when nobody is signed in.
    static ns::Value record() {
        return ns::UserDefaults::standardUserDefaults().objectForKey("userInfoDefaults");
    }
    // The record as a fresh process would read it from the file.
    ns::Value recordOnDisk() {
        // Goes past the defaults object to its file. An unreadable file gives a missing value,
        // just like a file without the record.
        auto all = ns::PropertyList::readFile(ns::UserDefaults::standardUserDefaults().file());
        return all ? (*all)["userInfoDefaults"] : ns::Value();
    }
    AppState& app() { return AppState::shared(); }

    testing_support::TempDir home_;
};

// The numbers 1024 and 2 are there to be turned into texts, and "id" is stored under the name
// "userId".
const ns::Value kFullReply = ns::Dictionary{
    {"id", 1024},       {"phone", "13800138000"}, {"nickName", "小明"}, {"headFace", "http://h/f.png"},
    {"signName", "hi"}, {"email", "a@b.c"},       {"sex", "1"},         {"phoneState", 2},
};

TEST_F(MemberSessionTest, SaveStoresTheEightFieldsAsTextsAndMirrorsThem) {
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(kFullReply));
    ns::Value expected = ns::Dictionary{
        {"userId", "1024"}, {"phone", "13800138000"}, {"nickName", "小明"}, {"headFace", "http://h/f.png"},
        {"signName", "hi"}, {"email", "a@b.c"},       {"sex", "1"},         {"phoneState", "2"},
    };
    EXPECT_EQ(record(), expected);
    EXPECT_EQ(recordOnDisk(), expected);  // written at once
    EXPECT_EQ(app().userId, "1024");
    EXPECT_EQ(app().userName, "小明");
    EXPECT_EQ(app().headFace, "http://h/f.png");
}

TEST_F(MemberSessionTest, MissingAndEmptyReplyFields) {
    // An empty nickname (a JSON null arrives as the empty text) falls back to the phone; a missing
    // head picture and signature are empty; other missing keys read "(null)".
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(
        ns::Dictionary{{"id", "9"}, {"phone", "13900000000"}, {"nickName", ""}}));
    ns::Value r = record();
    EXPECT_EQ(r["nickName"], ns::Value("13900000000"));
    EXPECT_EQ(r["headFace"], ns::Value(""));
    EXPECT_EQ(r["signName"], ns::Value(""));
    EXPECT_EQ(r["email"], ns::Value("(null)"));
    EXPECT_EQ(r["sex"], ns::Value("(null)"));
    EXPECT_EQ(r["phoneState"], ns::Value("(null)"));
    EXPECT_EQ(app().userName, "13900000000");
    EXPECT_EQ(app().headFace, "");

    // With neither nickname nor phone, the fallback takes the phone's text, which is itself
    // "(null)". The phone saved just before is not reused.
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "10"}}));
    EXPECT_EQ(record()["nickName"], ns::Value("(null)"));
    EXPECT_EQ(record()["phone"], ns::Value("(null)"));
}

TEST_F(MemberSessionTest, AReplyWithoutMemberIdSignsNobodyIn) {
    // Four ways to lack an id: no such key, an empty text, a null, and no reply at all. Each is
    // refused before the record or the mirror is touched.
    for (const ns::Value& reply : {ns::Value(ns::Dictionary{{"phone", "13800138000"}, {"phoneState", 2}}),
                                   ns::Value(ns::Dictionary{{"id", ""}, {"phone", "13800138000"}}),
                                   ns::Value(ns::Dictionary{{"id", ns::Value::null()}}), ns::Value()}) {
        EXPECT_FALSE(PublicMethod::saveUserLoginInfo(reply)) << reply.description();
        EXPECT_TRUE(record().isMissing());
        EXPECT_EQ(app().userId, "");
    }
    // Nor does it replace a session that exists.
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(kFullReply));
    EXPECT_FALSE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"phone", "1"}}));
    EXPECT_EQ(record()["userId"], ns::Value("1024"));
    EXPECT_EQ(app().userId, "1024");
}

TEST_F(MemberSessionTest, SecondSaveOverwritesTheFieldsAndKeepsOtherKeys) {
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(kFullReply));
    // A key that is not one of the eight, put into the stored record to see whether the next save
    // builds on that record or starts a new one.
    ns::Value withExtra = record();
    withExtra.set("playMode", "2");
    ASSERT_TRUE(ns::UserDefaults::standardUserDefaults().setObject(withExtra, "userInfoDefaults"));

    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "7"}, {"phone", "1"}}));
    ns::Value r = record();
    EXPECT_EQ(r["playMode"], ns::Value("2"));
    EXPECT_EQ(r["userId"], ns::Value("7"));
    EXPECT_EQ(r["nickName"], ns::Value("1"));
    EXPECT_EQ(r["headFace"], ns::Value(""));
    EXPECT_EQ(r["signName"], ns::Value(""));
    EXPECT_EQ(r["email"], ns::Value("(null)"));
    EXPECT_EQ(r["phoneState"], ns::Value("(null)"));
}

TEST_F(MemberSessionTest, EndAndRestore) {
    std::filesystem::path client = home_.path() / "Documents" / "1234";
    std::filesystem::create_directories(client);
    app().clientResourcesDir = client.string();
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(kFullReply));

    // A restart restores the mirror from the saved record.
    AppState::reset();
    // The mirror was just reset, so what it holds now can only come from the record.
    MemberSession::restore();
    EXPECT_EQ(app().userId, "1024");
    EXPECT_EQ(app().userName, "小明");
    EXPECT_EQ(app().headFace, "http://h/f.png");

    // The reset dropped the folder, and end() needs it to find the picture. The second file shows
    // that only "headFace" is deleted and not the folder's whole content.
    app().clientResourcesDir = client.string();
    std::ofstream(client / "headFace") << "picture";
    std::ofstream(client / "other") << "kept";
    MemberSession::end();
    EXPECT_TRUE(record().isMissing());
    EXPECT_TRUE(recordOnDisk().isMissing());
    EXPECT_EQ(app().userId, "");
    EXPECT_EQ(app().userName, "");
    EXPECT_EQ(app().headFace, "");
    EXPECT_FALSE(std::filesystem::exists(client / "headFace"));
    EXPECT_TRUE(std::filesystem::exists(client / "other"));

    AppState::reset();
    // With no record, restore() leaves the mirror as it is and does not blank it.
    app().userName = "left";
    MemberSession::restore();
    EXPECT_EQ(app().userId, "");
    EXPECT_EQ(app().userName, "left");
}

TEST_F(MemberSessionTest, EndWithoutAnOpenAppDeletesNothingElsewhere) {
    // No client resource directory: the working folder's "headFace" is not the cached picture.
    std::filesystem::path cwd = std::filesystem::current_path();
    // Joining an empty folder with "headFace" gives a relative path, which would resolve against
    // the working folder. Putting a file of that name there makes such a deletion visible.
    std::filesystem::current_path(home_.path());
    std::ofstream("headFace") << "not ours";
    MemberSession::end();
    EXPECT_TRUE(std::filesystem::exists(home_.path() / "headFace"));
    // The working folder belongs to the whole process, so it must be put back before the temporary
    // home goes away. The check above is an EXPECT, so a failure still reaches this line.
    std::filesystem::current_path(cwd);
}

}  // namespace
