/*
 * Checks how parsing clientBase.json fills a record and, as a side effect, the process-wide
 * AppState with its share-service ids. The fixture resets that state and the recorded SDK calls; a
 * test then puts a file into a temporary directory, parses it and compares record and state. The
 * Tencent object exists as soon as the parse returns, while WeChat and Weibo calls show up only
 * after loop().drain(), so a check that those lists are empty proves nothing about a parse until
 * the queue has run.
 */
#include "Classes/Config/ClientBaseJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"
#include "tests/Classes/Config/RecordFields.h"

using namespace config_test;
using Entries = std::vector<std::string>;

namespace {

// Expected texts are matched to these fields by position, so a change of order here must be
// followed in the lists below.
const auto& kFields = clientBaseFields();

class ClientBasePropertyTest : public testing_support::ManualClockTest {
protected:
    // AppState and the SDK call lists outlive a single test. Without the reset, the exact list
    // comparisons and the checks for empty lists would see entries from an earlier test.
    void SetUp() override {
        ManualClockTest::SetUp();
        ns::Sandbox::setHome(home_.path());
        AppState::reset();
        WXApi::registrations().clear();
        WeiboSDK::registrations().clear();
        TencentOAuth::creations().clear();
    }
    AppState& app() { return AppState::shared(); }
    std::shared_ptr<ClientBaseProperty> parse(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the parser opens the file; trunc drops what an earlier call left there.
        std::ofstream(dir_.path() / "clientBase.json", std::ios::trunc) << json;
        return ClientBaseJson().parserJson("clientBase.json", dir_.path().string());
    }

    testing_support::TempDir home_;
    testing_support::TempDir dir_;
};

TEST_F(ClientBasePropertyTest, ReadsTheRecordAndSetsTheAppWideState) {
    copyFixture("clientBase.json", dir_.path(), "clientBase.json");
    auto info = ClientBaseJson().parserJson("clientBase.json", dir_.path().string());
    expectTexts(*info, kFields,
                {"茶语小铺 Tea Corner", "icon.png", "1", "F7F1E3", "bg.png", "1", "3", "page_3.json", "maker",
                 "2026-12-01 12:00:00", "1.5", "1", "0", "", "333333"});
    EXPECT_FALSE(info->clientIconUrl.has_value());
    EXPECT_FALSE(info->bgPicUrl.has_value());

    EXPECT_EQ(app().mcNavBgColor, "333333");
    EXPECT_EQ(app().copyrightDict, fixtureObject("clientBase.json")["copyright"]);
    EXPECT_EQ(app().qzoneAppID, "1104");
    ASSERT_TRUE(app().tencentOAuth);
    EXPECT_EQ(app().tencentOAuth->appId(), "1104");
    EXPECT_EQ(app().weixinAppID, "wx123");
    EXPECT_EQ(app().sinaAppID, "2918");

    // The WeChat and Weibo registrations wait for the main queue and take the ids it finds then.
    EXPECT_TRUE(WXApi::registrations().entries().empty());
    app().sinaAppID = "changed";
    loop().drain();
    EXPECT_EQ(WXApi::registrations().entries(), Entries{"wx123"});
    EXPECT_EQ(WeiboSDK::registrations().entries(), Entries{"changed"});
    EXPECT_EQ(TencentOAuth::creations().entries(), Entries{"1104"});

    // Every read registers again.
    ClientBaseJson().parserJson("clientBase.json", dir_.path().string());
    loop().drain();
    EXPECT_EQ(WXApi::registrations().entries(), (Entries{"wx123", "wx123"}));
    EXPECT_EQ(TencentOAuth::creations().entries(), (Entries{"1104", "1104"}));
}

TEST_F(ClientBasePropertyTest, MissingFileGivesDefaultsAndTheSavedCopyright) {
    ns::Value saved(ns::Dictionary{{"isWall", "1"}, {"shareContent", "saved"}});
    ns::UserDefaults::standardUserDefaults().setObject(saved, "copyrightDefaults");
    app().weixinAppID = "wxEarlier";
    app().mcNavBgColor = "A45A1C";  // a member centre's colour

    auto info = ClientBaseJson().parserJson("clientBase.json", dir_.path().string());
    // A missing file gives the same "(null)" texts as absent keys, apart from the three positions
    // set below, where the record has a default or builds its text from another value.
    std::vector<std::string> expected(kFields.size(), "(null)");
    expected[5] = "0";                 // fullScreenFlag
    expected[7] = "page_(null).json";  // firstPageXml
    expected[14] = "50C6F8";           // userCenterNavBgColor
    expectTexts(*info, kFields, expected);
    // The record falls back to 50C6F8, but that default is not passed on to the app state, so a
    // colour set elsewhere survives.
    EXPECT_EQ(app().mcNavBgColor, "A45A1C") << "a file without the bar colour sets none";
    EXPECT_EQ(app().copyrightDict, saved);
    EXPECT_EQ(app().weixinAppID, "wxEarlier");

    ns::UserDefaults::standardUserDefaults().removeObjectForKey("copyrightDefaults");
    parse(R"({"copyright": "not an object"})");
    EXPECT_TRUE(app().copyrightDict.isMissing());
    loop().drain();
    // An id already in the state, such as wxEarlier, does not lead to a registration by itself.
    EXPECT_TRUE(WXApi::registrations().entries().empty());
    EXPECT_TRUE(TencentOAuth::creations().entries().empty());
}

TEST_F(ClientBasePropertyTest, EmptyOrAbsentIdsKeepTheEarlierOnes) {
    app().qzoneAppID = "q0";
    app().weixinAppID = "wx0";
    app().sinaAppID = "s0";
    // Null counts as present: "fullScreen" becomes "" rather than the "0" of an absent key, and
    // the null "nPageId" hides "nPageid" 7, which makes the page name "page_.json".
    auto info = parse(R"({"fullScreen": null, "nPageId": null, "nPageid": "7",
                          "copyright": {"qzoneAppID": "", "weixinAppID": null}})");
    EXPECT_EQ(info->fullScreenFlag, "");
    EXPECT_EQ(info->firstPageId, "");
    EXPECT_EQ(info->firstPageXml, "page_.json");
    EXPECT_EQ(app().qzoneAppID, "q0");
    EXPECT_FALSE(app().tencentOAuth);
    EXPECT_EQ(app().weixinAppID, "wx0");
    EXPECT_EQ(app().sinaAppID, "s0");
    // The dictionary is replaced with what the file holds, empty id included, while the separate
    // qzoneAppID keeps "q0".
    EXPECT_EQ(app().copyrightDict["qzoneAppID"], ns::Value(""));
    loop().drain();
    EXPECT_TRUE(WXApi::registrations().entries().empty());
    EXPECT_TRUE(WeiboSDK::registrations().entries().empty());
}

}  // namespace
