// The service methods behind the client's background checks, push registration and the
// recommendation click report.
#include <set>

#include <gtest/gtest.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// Eight groups of eight hex digits with a space between them, 71 characters in all. The refused
// cases below cut it to 70 or wrap it in angle brackets.
const std::string kToken = "0a1b2c3d 4e5f6071 8293a4b5 c6d7e8f9 00112233 44556677 8899aabb ccddeeff";

// The app id and the device id travel beside the request JSON, so a test can change the app
// without touching the body. The tests then read the server's database directly to see what a call
// left behind.
class ChecksMethodsTest : public ServerFixture {
protected:
    // The reply JSON of one call (null when the call failed), sent as the client sends it.
    json reply(const std::string& service, const std::string& method, const json& request,
               const std::string& appId = "10001", const std::string& imei = "DEVICE-1") {
        return soapReply(service, method, request, {{"appId", appId}, {"imei", imei}});
    }

    // A complete request that the server accepts. Tests change or remove a field of their copy, so
    // a refusal can be traced to that change. Numbers and flags are sent as text.
    json checkRequest() const {
        return {{"updateTime", ""},  {"osname", "iPhone OS"}, {"osversion", "8.1"}, {"phoneModel", "x86_64"},
                {"number", ""},      {"isReg", "0"},          {"type", "0"},        {"verCode", "100004"},
                {"marketType", "2"}, {"deviceToken", kToken}};
    }
};

TEST_F(ChecksMethodsTest, SoftwareCheckAnswersTheAppSettingsAndRecordsTheDevice) {
    json request = checkRequest();
    // One period of use, which the server is expected to store as a row of usage_periods.
    request["useTime"] =
        json::array({{{"startTime", "2015-01-02 10:00:00"}, {"endTime", "2015-01-02 10:05:00"}}});
    json r = reply("software.ws", "check", request);
    EXPECT_EQ(r["retFlag"], 1);
    EXPECT_EQ(r["adCount"], 15);
    EXPECT_EQ(r["isWall"], true);
    EXPECT_EQ(r["regFlag"], 1);
    EXPECT_EQ(r["advert"]["advertId"], "7");
    EXPECT_EQ(r["copyright"]["weixinAppID"], "a1b2c3d4e5f60718");
    EXPECT_EQ(r["copyright"]["isShowMore"], true);

    auto devices = server.database().query("SELECT * FROM devices WHERE imei = 'DEVICE-1'");
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]["deviceToken"], kToken);
    EXPECT_EQ(devices[0]["appId"], 10001);
    EXPECT_EQ(server.database().query("SELECT endTime FROM usage_periods")[0]["endTime"],
              "2015-01-02 10:05:00");

    // A registered device is not registered again; an app without settings gets none.
    request = checkRequest();
    // Two things change at once: isReg alone should turn regFlag to 0, and app 10002 accounts for
    // the empty settings. The reply then leaves out advert altogether instead of sending an empty
    // one.
    request["isReg"] = "1";
    r = reply("software.ws", "check", request, "10002");
    EXPECT_EQ(r["regFlag"], 0);
    EXPECT_EQ(r["adCount"], 0);
    EXPECT_EQ(r["isWall"], false);
    EXPECT_FALSE(r.contains("advert"));
    EXPECT_EQ(r["copyright"], (json{{"isShowMore", false}}));
}

TEST_F(ChecksMethodsTest, SoftwareCheckRefusesUnknownAppsAndMalformedRequests) {
    json badPeriods = checkRequest();
    // This period has a number where text belongs and no end time.
    badPeriods["useTime"] = json::array({{{"startTime", 5}}});
    json noVersion = checkRequest();
    noVersion.erase("verCode");
    struct Case {
        json request;
        std::string appId;
    } cases[] = {
        {checkRequest(), "55555"}, {checkRequest(), ""}, {badPeriods, "10001"}, {noVersion, "10001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump() + " app " + c.appId);
        json r = reply("software.ws", "check", c.request, c.appId);
        // A refusal carries the boolean false with a message, while a successful check answers
        // with the number 1.
        EXPECT_EQ(r["retFlag"], false);
        EXPECT_TRUE(r["retMsg"].is_string());
    }
    // The bad period is the one case that sends any, so an empty table shows that it was refused
    // before anything was stored.
    EXPECT_TRUE(server.database().query("SELECT * FROM usage_periods").empty());
}

TEST_F(ChecksMethodsTest, LocationReportsAreRecordedWhenWellFormed) {
    // The text is latitude, then longitude. 91.0 is beyond the 90 degrees of a pole, 31.2 has no
    // second number, and 121.4x shows that characters left over after a number are refused too.
    struct Case {
        std::string location;
        bool accepted;
    } cases[] = {{"31.230416,121.473701", true},
                 {"-33.868820,151.209296", true},
                 {"91.0,0.0", false},
                 {"31.2", false},
                 {"31.2,121.4x", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(reply("software.ws", "location", {{"location", c.location}})["retFlag"], c.accepted);
    }
    // Sorting by falling latitude puts 31.23 before -33.87, so the first row is the first accepted
    // case.
    auto rows = server.database().query("SELECT * FROM device_locations ORDER BY latitude DESC");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0]["longitude"].get<double>(), 121.473701);
    EXPECT_EQ(rows[0]["imei"], "DEVICE-1");
}

TEST_F(ChecksMethodsTest, PushTokensAndStatusesAreKeptPerUser) {
    // The same user and token are saved twice, once with the id as text and once as a number. Both
    // must lead to one row, whose userId is the number 8; the status update then changes that row
    // and adds none.
    EXPECT_EQ(reply("push.ws", "saveToken", {{"userId", "8"}, {"token", kToken}})["retFlag"], true);
    EXPECT_EQ(reply("push.ws", "saveToken", {{"userId", 8}, {"token", kToken}})["retFlag"], true);
    EXPECT_EQ(reply("push.ws", "updatePushRecordStatus",
                    {{"userId", "8"}, {"token", kToken}, {"status", "0"}})["retFlag"],
              true);
    auto rows = server.database().query("SELECT userId, token, status FROM push_tokens");
    EXPECT_EQ(rows, (json::array({{{"userId", 8}, {"token", kToken}, {"status", 0}}})));

    struct Case {
        std::string method;
        json request;
    } refused[] = {
        {"saveToken", {{"userId", "8"}, {"token", "<" + kToken + ">"}}},
        {"saveToken", {{"userId", "8"}, {"token", kToken.substr(0, 70)}}},
        {"saveToken", {{"userId", "0"}, {"token", kToken}}},
        {"saveToken", {{"token", kToken}}},
        {"updatePushRecordStatus", {{"userId", "8"}, {"token", kToken}, {"status", "2"}}},
        {"updatePushRecordStatus", {{"userId", "8"}, {"token", "(null)"}, {"status", "1"}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.method + " " + c.request.dump());
        EXPECT_EQ(reply("push.ws", c.method, c.request)["retFlag"], false);
    }
    // None of the refused calls may add a row; the one saved above is still alone.
    EXPECT_EQ(server.database().query("SELECT * FROM push_tokens").size(), 1u);
}

TEST_F(ChecksMethodsTest, OpenedPushMessagesAndRecommendationTapsAreRecorded) {
    EXPECT_EQ(reply("push.ws", "updateMsgStatus", {{"msgId", "501"}})["retFlag"], true);
    // Message 501 is in the server's data from the start, as the test does not insert it. An
    // unknown id and an empty one are both refused.
    EXPECT_EQ(server.database().query("SELECT opened FROM push_messages WHERE id = 501")[0]["opened"], 1);
    EXPECT_EQ(reply("push.ws", "updateMsgStatus", {{"msgId", "999"}})["retFlag"], false);
    EXPECT_EQ(reply("push.ws", "updateMsgStatus", {{"msgId", ""}})["retFlag"], false);

    EXPECT_EQ(reply("ad.ws", "index", {{"appId", "10001"}, {"type", "1"}})["retFlag"], true);
    // The app id sent beside the request does not stand in for the one missing from the body. The
    // device id, on the other hand, is taken from there: the stored row has DEVICE-1 although the
    // body never names it.
    EXPECT_EQ(reply("ad.ws", "index", {{"type", "1"}})["retFlag"], false);
    EXPECT_EQ(server.database().query("SELECT appId, type, imei FROM ad_clicks"),
              (json::array({{{"appId", 10001}, {"type", "1"}, {"imei", "DEVICE-1"}}})));
}

// The recommendation wall's lists: pages of ten with the total, the list's banner subjects, and
// absolute addresses of the served pictures.
TEST_F(ChecksMethodsTest, RecommendationListsComePageByPageWithTheirBanners) {
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    // For each list, the total number of apps and the number of banner subjects that every page
    // must repeat.
    struct Case {
        const char* method;
        long long count;
        size_t subjects;
    } cases[] = {{"recommend", 45, 5}, {"downTop", 64, 2}, {"need", 32, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        std::set<long long> seen;
        // Rounds up to whole pages: 45 apps give 44 / 10 + 1 = 5 pages, 64 give 7 and 32 give 4.
        const int pages = static_cast<int>((c.count - 1) / 10 + 1);
        // The loop goes one page past the end. That page must still succeed with the same count
        // and banners, but with no items.
        for (int page = 1; page <= pages + 1; ++page) {
            json r = reply(
                "ad.ws", c.method,
                {{"appId", "100001"}, {"type", "1"}, {"pageSize", "10"}, {"currPage", std::to_string(page)}});
            ASSERT_EQ(r["retFlag"], true);
            EXPECT_EQ(r["count"], c.count);
            EXPECT_EQ(r["subject"].size(), c.subjects);
            // The last page holds the rest: page 5 of 45 apps has 45 - 40 = 5. Past the end the
            // difference would be negative and turn into a huge size, hence the separate 0.
            const size_t expected = page <= pages ? std::min<long long>(10, c.count - (page - 1) * 10) : 0;
            ASSERT_EQ(r["item"].size(), expected) << page;
            for (const auto& item : r["item"]) {
                EXPECT_TRUE(seen.insert(item["id"].get<long long>()).second) << "no app twice";
                for (const char* key : {"name", "summary", "price", "link"})
                    EXPECT_TRUE(item[key].is_string()) << key;
                EXPECT_TRUE(item["isFree"].is_boolean());
                EXPECT_GE(item["score"].get<int>(), 0);
                EXPECT_LE(item["score"].get<int>(), 5);
                EXPECT_EQ(item["iconUrl"].get<std::string>().rfind(base + "ad/icon-", 0), 0u);
            }
        }
        // With no app seen twice, a set as large as the count means that the pages together left
        // none out.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.count));
    }
    json banner = reply("ad.ws", "recommend",
                        {{"appId", "100001"}, {"type", "1"}, {"pageSize", "10"}, {"currPage", "1"}});
    // An appId of 0 marks a banner that leads to a subject, here 301, and not to a single app.
    EXPECT_EQ(banner["subject"][0], (json{{"id", 301}, {"appId", 0}, {"picUrl", base + "ad/banner-1.png"}}));
    EXPECT_EQ(banner["subject"][1]["appId"], 2003) << "a banner of one app";

    // Downloads rank the apps by their count.
    json top = reply("ad.ws", "downTop",
                     {{"appId", "100001"}, {"type", "1"}, {"pageSize", "64"}, {"currPage", "1"}});
    // The list items are not compared by a count of their own; each neighbour's downCount is
    // fetched through detail. The loop ends after i = 4, so four pairs, the first five apps, are
    // compared.
    for (size_t i = 1; i < top["item"].size(); ++i) {
        const auto a = top["item"][i - 1]["id"], b = top["item"][i]["id"];
        json da = reply("ad.ws", "detail",
                        {{"appId", "100001"}, {"type", "1"}, {"id", a}, {"subjectId", "0"}, {"imei", "D"}});
        json db = reply("ad.ws", "detail",
                        {{"appId", "100001"}, {"type", "1"}, {"id", b}, {"subjectId", "0"}, {"imei", "D"}});
        EXPECT_GE(da["downCount"].get<long long>(), db["downCount"].get<long long>());
        if (i > 3) break;
    }
    for (const json& bad :
         {json{{"type", "1"}, {"currPage", "1"}}, json{{"appId", "100001"}, {"currPage", "1"}},
          json{{"appId", "100001"}, {"type", "1"}, {"currPage", "0"}}})
        EXPECT_EQ(reply("ad.ws", "recommend", bad)["retFlag"], false) << bad.dump();
}

TEST_F(ChecksMethodsTest, ASubjectListsItsAppsAndTheSubjectsItLeadsTo) {
    // The subject has 14 rows, so the second page of ten holds the last 4. In these rows an appId
    // of 0 means an app, and another value is the id of the subject the row leads to.
    json r = reply(
        "ad.ws", "subjectApp",
        {{"appId", "100001"}, {"type", "1"}, {"pageSize", "10"}, {"currPage", "2"}, {"subjectId", "301"}});
    ASSERT_EQ(r["retFlag"], true);
    EXPECT_EQ(r["count"], 14);
    ASSERT_EQ(r["item"].size(), 4u);
    EXPECT_EQ(r["item"][0]["appId"], 0) << "an app of the subject";
    EXPECT_EQ(r["item"][3]["appId"], 303) << "the last row leads to another subject";
    EXPECT_EQ(
        reply("ad.ws", "subjectApp", {{"appId", "100001"}, {"type", "1"}, {"currPage", "1"}})["retFlag"],
        false)
        << "no subject";
    // A subject that does not exist is an empty list with a count of 0, unlike the missing
    // subjectId above, which is refused.
    EXPECT_EQ(
        reply("ad.ws", "subjectApp", {{"appId", "100001"}, {"type", "1"}, {"subjectId", "999"}})["count"], 0);
}

TEST_F(ChecksMethodsTest, AnAppsDetailAndItsDownloadCounter) {
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    const json request{
        {"appId", "100001"}, {"type", "1"}, {"id", "2001"}, {"subjectId", "0"}, {"imei", "DEVICE-1"}};
    json r = reply("ad.ws", "detail", request);
    ASSERT_EQ(r["retFlag"], true);
    EXPECT_EQ(r["id"], 2001);
    EXPECT_EQ(r["name"], "茶香记账");
    for (const char* key : {"sortName", "fileSize", "downUrl", "detail", "link", "summary"})
        EXPECT_TRUE(r[key].is_string()) << key;
    ASSERT_TRUE(r["images"].is_array());
    for (const auto& image : r["images"])
        EXPECT_EQ(image["picUrl"].get<std::string>().rfind(base + "ad/shot-", 0), 0u);
    ASSERT_TRUE(r["recommend"].is_array());
    for (const auto& app : r["recommend"]) {
        EXPECT_TRUE(app["id"].is_number());
        EXPECT_TRUE(app["name"].is_string());
    }
    // The count is read before the download and compared with before + 1, so the test does not
    // depend on the number the server starts with.
    const long long before = r["downCount"];

    const json download{{"appId", "100001"}, {"type", "1"}, {"id", "2001"}, {"imei", "DEVICE-1"}};
    EXPECT_EQ(reply("ad.ws", "download", download)["retFlag"], true);
    EXPECT_EQ(reply("ad.ws", "detail", request)["downCount"], before + 1);
    // The download is also kept as a row with both ids: appId is the app showing the wall,
    // recAppId the one downloaded.
    EXPECT_EQ(server.database().query("SELECT appId, recAppId, imei FROM rec_downloads"),
              (json::array({{{"appId", 100001}, {"recAppId", 2001}, {"imei", "DEVICE-1"}}})));
    // An id that no app has is refused by both download and detail.
    json unknown = download;
    unknown["id"] = "1";
    EXPECT_EQ(reply("ad.ws", "download", unknown)["retFlag"], false);
    EXPECT_EQ(reply("ad.ws", "detail", {{"appId", "100001"}, {"type", "1"}, {"id", "1"}})["retFlag"], false);
    EXPECT_EQ(server.database().query("SELECT COUNT(*) AS n FROM rec_apps")[0]["n"].get<long long>() >= 60,
              true);
}

}  // namespace
