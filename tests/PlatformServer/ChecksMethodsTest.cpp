// The service methods behind the client's background checks, push registration and the
// recommendation click report.
#include <cstring>
#include <regex>

#include <gtest/gtest.h>
#include <httplib.h>

#include "PlatformServer/Server.h"
#include "PlatformServer/Soap.h"

namespace {

using nlohmann::json;

const std::string kToken = "0a1b2c3d 4e5f6071 8293a4b5 c6d7e8f9 00112233 44556677 8899aabb ccddeeff";

class ChecksMethodsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }

    // The reply JSON of one call (null when the call failed), sent as the client sends it.
    json reply(const std::string& service, const std::string& method, const json& request,
               const std::string& appId = "10001", const std::string& imei = "DEVICE-1") {
        const std::string envelope =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
            method + " xmlns=\"urn:lumora:test\"><json>" + platform_server::xmlEscape(request.dump()) +
            "</json></" + method + "></soap:Body></soap:Envelope>";
        httplib::Headers headers = {{"appId", appId}, {"imei", imei}};
        auto res = client->Post(("/" + service).c_str(), headers, envelope, "text/xml; charset=utf-8");
        if (!res || res->status != 200) return json();
        std::smatch m;
        if (!std::regex_search(res->body, m, std::regex("<ns1:out>([^<]*)</ns1:out>"))) return json();
        std::string out = m[1];
        for (auto [from, to] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
            for (size_t at; (at = out.find(from)) != std::string::npos;)
                out.replace(at, std::strlen(from), to);
        }
        return json::parse(out);
    }

    json checkRequest() const {
        return {{"updateTime", ""},  {"osname", "iPhone OS"}, {"osversion", "8.1"}, {"phoneModel", "x86_64"},
                {"number", ""},      {"isReg", "0"},          {"type", "0"},        {"verCode", "100004"},
                {"marketType", "2"}, {"deviceToken", kToken}};
    }

    platform_server::Server server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ChecksMethodsTest, SoftwareCheckAnswersTheAppSettingsAndRecordsTheDevice) {
    json request = checkRequest();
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
        EXPECT_EQ(r["retFlag"], false);
        EXPECT_TRUE(r["retMsg"].is_string());
    }
    EXPECT_TRUE(server.database().query("SELECT * FROM usage_periods").empty());
}

TEST_F(ChecksMethodsTest, LocationReportsAreRecordedWhenWellFormed) {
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
    auto rows = server.database().query("SELECT * FROM device_locations ORDER BY latitude DESC");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0]["longitude"].get<double>(), 121.473701);
    EXPECT_EQ(rows[0]["imei"], "DEVICE-1");
}

TEST_F(ChecksMethodsTest, PushTokensAndStatusesAreKeptPerUser) {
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
    EXPECT_EQ(server.database().query("SELECT * FROM push_tokens").size(), 1u);
}

TEST_F(ChecksMethodsTest, OpenedPushMessagesAndRecommendationTapsAreRecorded) {
    EXPECT_EQ(reply("push.ws", "updateMsgStatus", {{"msgId", "501"}})["retFlag"], true);
    EXPECT_EQ(server.database().query("SELECT opened FROM push_messages WHERE id = 501")[0]["opened"], 1);
    EXPECT_EQ(reply("push.ws", "updateMsgStatus", {{"msgId", "999"}})["retFlag"], false);
    EXPECT_EQ(reply("push.ws", "updateMsgStatus", {{"msgId", ""}})["retFlag"], false);

    EXPECT_EQ(reply("ad.ws", "index", {{"appId", "10001"}, {"type", "1"}})["retFlag"], true);
    EXPECT_EQ(reply("ad.ws", "index", {{"type", "1"}})["retFlag"], false);
    EXPECT_EQ(server.database().query("SELECT appId, type, imei FROM ad_clicks"),
              (json::array({{{"appId", 10001}, {"type", "1"}, {"imei", "DEVICE-1"}}})));
}

}  // namespace
