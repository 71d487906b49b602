/*
 * Checks the records behind function pages: messages, calls, videos, map destinations, app store
 * links and Weibo shares. The first group is parsed from objects of fun.json and holds text, with
 * "(null)" for absent keys. The app store and Weibo parsers read a file by name, keep the JSON
 * values in their original types and remember the latest record in pageInfo.
 */
#include "Classes/Config/FunAppStoreJson.h"
#include "Classes/Config/FunMapNavigationJson.h"
#include "Classes/Config/FunPageSMSJson.h"
#include "Classes/Config/FunPageTelJson.h"
#include "Classes/Config/FunShareWeiBoJson.h"
#include "Classes/Config/FunVideoInfoJson.h"
#include "tests/Classes/Config/RecordFields.h"

using namespace config_test;

namespace {

TEST(FunPageInfo, SmsCallAndVideoRecords) {
    ns::Value fun = fixtureObject("fun.json");
    expectTexts(*FunPageSMSJson().parserJson(fun["sms"], ""), smsFields(),
                {"3001", "13800138000,13900139000", "您好 hello", "0"});
    expectTexts(*FunPageSMSJson().parserJson(fun["smsBare"], ""), smsFields(),
                {"3001", "10086", "(null)", "(null)"});

    FunPageTelJson tel;
    auto telInfo = tel.parserJson(fun["tel"], "");
    EXPECT_EQ(telInfo->moduleType, "3002");
    EXPECT_EQ(telInfo->tel, "020-88886666");
    // Parsing from an object only returns the record; unlike the file-based parsers below, this
    // one leaves its pageInfo empty.
    EXPECT_FALSE(tel.pageInfo);

    auto video = FunVideoInfoJson().parserJson(fun["video"], "");
    EXPECT_EQ(video->moduleType, "3009");
    EXPECT_EQ(video->url, "https://video.example.com/brew.html");
    EXPECT_EQ(FunVideoInfoJson().parserJson(ns::Value(), "")->url, "(null)");
}

TEST(FunPageInfo, MapKeepsOnlyDestinationsWithCoordinatesInRange) {
    auto info = FunMapNavigationJson().parserJson(fixtureObject("fun.json")["map"], "");
    EXPECT_EQ(info->moduleType, "3004");
    // A destination expected to survive, in file order. The limits are inclusive, as 180 and -90
    // are kept, and zero is a valid coordinate, not a sign of a missing one. Coordinates stay as
    // text, so "0.0" is not shortened to "0".
    struct Kept {
        const char* text;
        const char* longitude;
        const char* latitude;
    } kept[] = {
        {"keeps its own", "113.3245", "23.1291"},
        {"falls back when empty", "116.40", "39.9"},
        {"edges", "180", "-90"},
        {"zero is a place", "0", "0.0"},
    };
    // Proves that the other destinations were dropped, and keeps the loop from indexing past the
    // end.
    ASSERT_EQ(info->mapItems.size(), std::size(kept));
    for (size_t i = 0; i < std::size(kept); ++i) {
        EXPECT_EQ(info->mapItems[i]->text, kept[i].text);
        EXPECT_EQ(info->mapItems[i]->longitude, kept[i].longitude) << kept[i].text;
        EXPECT_EQ(info->mapItems[i]->latitude, kept[i].latitude) << kept[i].text;
    }

    EXPECT_TRUE(
        FunMapNavigationJson().parserJson(ns::Value(ns::Dictionary{{"item", "x"}}), "")->mapItems.empty());
}

TEST(FunPageInfo, AppStoreAndWeiboFilesKeepTheValuesAsRead) {
    testing_support::TempDir dir;
    copyFixture("appstore.json", dir.path(), "page_t9_12.json");
    FunAppStoreJson parser;
    auto info = parser.parserJson("page_t9_12.json", dir.path().string());
    // These are shared pointers, so equality means the same object and not merely equal contents.
    EXPECT_EQ(parser.pageInfo, info);
    EXPECT_EQ(info->templateId, ns::Value("t9"));
    // The number stays a number here, where the text records above would hold "12".
    EXPECT_EQ(info->pageId, ns::Value(12));
    EXPECT_EQ(info->xmlName, ns::Value("page_t9_12.json"));
    EXPECT_EQ(info->pageName, ns::Value("茶语小铺"));
    // An empty address and an absent one remain distinguishable: the first is "", the second is
    // missing.
    EXPECT_EQ(info->addressIOS, ns::Value(""));
    EXPECT_TRUE(info->addressAndroid.isMissing());

    // The same parser is used again, so pageInfo must move on to the new record even though the
    // file does not exist. The ids are missing too, which shows that they are not taken from the
    // "1" and "2" in the file name.
    auto missing = parser.parserJson("page_1_2.json", dir.path().string());
    EXPECT_EQ(parser.pageInfo, missing);
    EXPECT_TRUE(missing->templateId.isMissing());
    EXPECT_TRUE(missing->addressIOS.isMissing());

    // The stream is a temporary that closes with this statement, so the file is complete before it
    // is parsed.
    std::ofstream(dir.path() / "share.json")
        << R"({"sTemplateId": 4, "id": "p1", "text": "分享", "pic": "s.png"})";
    FunShareWeiBoJson weibo;
    auto share = weibo.parserJson("share.json", dir.path().string());
    EXPECT_EQ(weibo.pageInfo, share);
    EXPECT_EQ(share->sTemplateId, ns::Value(4));
    EXPECT_EQ(share->sPageId, ns::Value("p1"));
    // The file was opened as "share.json", yet xmlName is missing, so the name passed in is not
    // copied into the record.
    EXPECT_TRUE(share->xmlName.isMissing());
    EXPECT_EQ(share->text, ns::Value("分享"));
    EXPECT_EQ(share->pic, ns::Value("s.png"));
}

}  // namespace
