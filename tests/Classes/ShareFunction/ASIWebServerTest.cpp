/*
 * Runs the SOAP client against a local HTTP server and checks both directions: the exact bytes and
 * headers sent, and the text recovered from the reply. The fixture starts the server first, then
 * publishes its address and the app's identity through the global ServiceSettings, which the
 * client reads for headers and time-out. Lower-level tests call ASIWebServer and pass the reply to
 * PublicOutInfo themselves; the last test goes through ServiceCall, which does both. A failed
 * exchange is nullopt, while an HTTP or SOAP error still counts as a reply.
 */
#include "Classes/ShareFunction/ASIWebServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/ShareFunction/PublicOutInfo.h"
#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/NetworkActivity.h"
#include "PlatformServer/Server.h"

namespace {

using nlohmann::json;
using platform_server::Fault;
using Headers = std::vector<std::pair<std::string, std::string>>;

const std::string kNamespace = "urn:lumora";  // no trailing "/": SOAPAction is the plain concatenation

class ASIWebServerTest : public ::testing::Test {
protected:
    // The base URL is read after the server has started, since it has to name the running server.
    // The echo method returns the parsed request under "got", which lets tests compare what the
    // service understood with what was sent.
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.error();
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = kNamespace;
        settings.deviceIdentifier = "DEVICE-0001";
        settings.appId = "10001";
        settings.appVersion = "1.0.4";
        ServiceSettings::set(settings);
        server.registerMethod("tieba.ws", "echo", [](const json& request, platform_server::MethodContext&) {
            return json{{"retFlag", true}, {"got", request}};
        });
    }
    // The settings are global, so they go back to defaults here; otherwise one test's address and
    // time-out would carry over into the next.
    void TearDown() override { ServiceSettings::set({}); }

    // The URL comes from the fixture's own settings copy, not from the global one. Changing
    // serviceBaseUrl there takes effect at once, whereas headers and time-out change only after
    // ServiceSettings::set.
    std::optional<std::string> call(const std::string& service, const std::string& method,
                                    const std::string& jsonText) {
        return ASIWebServer::getConnection({"json"}, {jsonText}, method, settings.serviceBaseUrl + service,
                                           kNamespace);
    }

    static std::string infoOf(const std::string& reply, std::optional<ns::XmlError>* error = nullptr) {
        auto reader = std::make_shared<PublicOutInfo>();
        reader->parseXMLFileWithData(reply, error);
        return reader->info();
    }

    platform_server::Server server;
    ServiceSettings settings;
};

TEST_F(ASIWebServerTest, SendsTheEnvelopeAndHeadersByteForByte) {
    // The value mixes multi-byte text, raw markup and an already escaped &lt;. The last must be
    // escaped again to &amp;lt;, or the service would decode it to a plain < and receive different
    // data.
    const std::string value = R"({"text":"中文 <b> & &lt; \"q\"","appId":"10001"})";
    auto reply = call("tieba.ws", "echo", value);
    ASSERT_TRUE(reply);

    const std::string expectedBody =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
        "<soap:Body>\n"
        "<echo xmlns=\"urn:lumora\">\n"
        "<json>{\"text\":\"中文 &lt;b&gt; &amp; &amp;lt; \\\"q\\\"\",\"appId\":\"10001\"}</json>\n"
        "</echo>\n"
        "</soap:Body>\n"
        "</soap:Envelope>\n";
    auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/tieba.ws");
    EXPECT_EQ(r.body, expectedBody);
    // Guards the Content-Length check below: the Chinese characters take more UTF-8 bytes than
    // UTF-16 units, so a length counted in characters would be noticed.
    ASSERT_NE(ns::utf16Length(expectedBody), expectedBody.size());
    // Comparing whole vectors fixes the order of the headers as well as their values, and rules
    // out extra ones.
    EXPECT_EQ(r.headers, (Headers{{"Host", "127.0.0.1:" + std::to_string(server.port())},
                                  {"Content-Type", "text/xml; charset=utf-8"},
                                  {"SOAPAction", "urn:lumoraecho"},
                                  {"Content-Length", std::to_string(expectedBody.size())},
                                  {"imei", "DEVICE-0001"},
                                  {"appId", "10001"},
                                  {"appVersion", "1.0.4"},
                                  {"deviceType", "0"}}));

    // The service read the value unchanged, and the reply reader gives it back unchanged.
    EXPECT_EQ(json::parse(infoOf(*reply))["got"], json::parse(value));
}

TEST_F(ASIWebServerTest, MissingAppStateIsSentAsEmptyHeaders) {
    // Only the global copy is replaced. The fixture's settings keep the server address, which
    // call() still needs.
    ServiceSettings::set(ServiceSettings{settings.serviceBaseUrl, kNamespace, "", "", "", "", 10});
    ASSERT_TRUE(call("sms.ws", "checkAppState", R"({"appId":10001})"));
    auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The app headers come last, so the final four are cut out and compared. They must be present
    // with empty values rather than left out.
    Headers tail(requests[0].headers.end() - 4, requests[0].headers.end());
    EXPECT_EQ(tail, (Headers{{"imei", ""}, {"appId", ""}, {"appVersion", ""}, {"deviceType", "0"}}));
}

// Names and values are paired by index, and an empty value still gets its element. With no
// parameters at all the method's start and end tags follow each other directly.
TEST_F(ASIWebServerTest, EnvelopeHasOneLinePerParameterInOrder) {
    struct Case {
        std::vector<std::string> names, values;
        std::string lines;  // between the method's start and end tag lines
    } cases[] = {
        {{}, {}, ""},
        {{"json"}, {""}, "<json></json>\n"},
        {{"a", "b"}, {"1 > 0", "x&y"}, "<a>1 &gt; 0</a>\n<b>x&amp;y</b>\n"},
    };
    for (const auto& c : cases) {
        // The request is built but not sent, so nothing needs to listen at this address.
        auto request =
            ASIWebServer::CallWebService(c.names, c.values, "m", "http://127.0.0.1:1/cms.ws", "urn:n/");
        const std::string head = "<soap:Body>\n<m xmlns=\"urn:n/\">\n";
        size_t start = request.body.find(head);
        ASSERT_NE(start, std::string::npos);
        // Taking everything after the head to the end of the body also proves that nothing follows
        // the closing envelope tag.
        EXPECT_EQ(request.body.substr(start + head.size()),
                  c.lines + "</m>\n</soap:Body>\n</soap:Envelope>\n");
        EXPECT_EQ(request.method, "POST");
        // SetUp never assigns requestTimeout, so this is the default of the settings.
        EXPECT_EQ(request.timeout, 10);
    }
}

TEST_F(ASIWebServerTest, LongEscapedRepliesAreJoinedWithoutLoss) {
    std::string text;
    // Each round adds three characters that XML must escape, 9000 in all, in about 44 KB of text.
    // A parser may hand over such text in many pieces, and a reader that kept just the last piece
    // would fail here.
    for (int i = 0; i < 3000; ++i) text += "<&>中文\"'" + std::to_string(i);
    const json request = {{"text", text}};
    auto reply = call("tieba.ws", "echo", request.dump());
    ASSERT_TRUE(reply);
    json info = json::parse(infoOf(*reply));
    EXPECT_EQ(info["got"]["text"], text);
}

TEST_F(ASIWebServerTest, StatusCheckRoundTrip) {
    // No method is registered for this call, so the values below are the test server's own
    // defaults.
    auto reply = call("sms.ws", "checkAppState", R"({"appId":10001,"id":13})");
    ASSERT_TRUE(reply);
    json info = json::parse(infoOf(*reply));
    EXPECT_EQ(info["retFlag"], true);
    EXPECT_EQ(info["smsEnabled"], 2);
    EXPECT_EQ(info["memberStatus"], 1);
}

TEST_F(ASIWebServerTest, ErrorRepliesAreReturnedButHoldNoServiceReply) {
    for (auto kind : {Fault::Kind::Http500, Fault::Kind::SoapFault, Fault::Kind::Garbage}) {
        SCOPED_TRACE(static_cast<int>(kind));
        server.setFault("sms.ws", "checkAppState", Fault{kind, 0});
        auto reply = call("sms.ws", "checkAppState", R"({"appId":10001})");
        // An error status or an unreadable body is still a completed exchange. The caller learns
        // that there is no answer from the empty info text, not from a missing reply.
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->empty());
        std::optional<ns::XmlError> error;
        EXPECT_EQ(infoOf(*reply, &error), "");
        EXPECT_EQ(error.has_value(), kind == Fault::Kind::Garbage);  // the others are well-formed
    }
}

TEST_F(ASIWebServerTest, TransportFailuresAreFailedCalls) {
    // Here the exchange itself breaks, unlike the faults in the previous test, so there is no
    // reply to return.
    server.setFault("sms.ws", "checkAppState", Fault{Fault::Kind::Drop, 0});
    EXPECT_EQ(call("sms.ws", "checkAppState", R"({"appId":10001})"), std::nullopt);

    // The configured time-out applies: a reply later than it is a failed call.
    settings.requestTimeout = 0.3;
    // The client takes the time-out from the global settings, so the changed copy must be
    // published. The server then answers after 1.0 s against a limit of 0.3 s.
    ServiceSettings::set(settings);
    server.setFault("sms.ws", "checkAppState", Fault{Fault::Kind::None, 1.0});
    EXPECT_EQ(call("sms.ws", "checkAppState", R"({"appId":10001})"), std::nullopt);

    server.stop();
    EXPECT_EQ(call("sms.ws", "checkAppState", R"({"appId":10001})"), std::nullopt);
}

TEST_F(ASIWebServerTest, TheNetworkIndicatorShowsWhileTheCallRuns) {
    std::vector<bool> changes;
    bool visibleInService = false;
    net::NetworkActivity::setObserver([&](bool visible) { changes.push_back(visible); });
    // The handler runs while the client is still waiting for its answer, which makes it the place
    // to sample the indicator in mid-call.
    server.registerMethod("push.ws", "probe", [&](const json&, platform_server::MethodContext&) {
        visibleInService = net::NetworkActivity::isVisible();
        return json{{"retFlag", true}};
    });
    ASSERT_TRUE(call("push.ws", "probe", "{}"));
    settings.serviceBaseUrl = "http://127.0.0.1:1/";  // refused: the indicator goes off all the same
    EXPECT_FALSE(call("push.ws", "probe", "{}"));
    // The observer refers to a local vector, so it must be removed before the test returns.
    net::NetworkActivity::setObserver(nullptr);
    EXPECT_TRUE(visibleInService);
    // One on and off pair for the answered call and one for the refused call: the indicator is
    // switched off on the failure path too.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(net::NetworkActivity::isVisible());
}

TEST_F(ASIWebServerTest, ServiceCallsFollowTheConventionsOfEachService) {
    // Form calls use a namespace and a parameter name of their own: paramJson in the form
    // namespace, where other services get json in the general one.
    settings.formNamespace = "urn:lumora:form/";
    ServiceSettings::set(settings);
    server.registerMethod("form.ws", "saveForm", [](const json& request, platform_server::MethodContext&) {
        return json{{"retFlag", "1"}, {"got", request}};
    });

    auto status = ServiceCall::send("sms.ws", "checkAppState", R"({"appId":10001})");
    ASSERT_TRUE(status);
    EXPECT_EQ(json::parse(*status)["smsEnabled"], 2);

    auto form = ServiceCall::send("form.ws", "saveForm", R"({"answer":"是 & 否"})");
    ASSERT_TRUE(form);
    EXPECT_EQ(json::parse(*form)["got"]["answer"], "是 & 否");

    auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/sms.ws");
    EXPECT_NE(requests[0].body.find("<checkAppState xmlns=\"urn:lumora\">\n<json>"), std::string::npos);
    EXPECT_EQ(requests[1].target, "/form.ws");
    EXPECT_NE(requests[1].body.find("<saveForm xmlns=\"urn:lumora:form/\">\n<paramJson>"), std::string::npos);
    // Index 2 is SOAPAction, after Host and Content-Type. It joins namespace and method, here with
    // the slash that the form namespace brings along.
    EXPECT_EQ(requests[1].headers[2],
              (std::pair<std::string, std::string>{"SOAPAction", "urn:lumora:form/saveForm"}));

    // A reply without a service answer is an empty text; a failed exchange is no text at all.
    server.setFault("sms.ws", "checkAppState", Fault{Fault::Kind::SoapFault, 0});
    // Comparing the optional with "" succeeds only if it holds a value, so this differs from the
    // nullopt expected below.
    EXPECT_EQ(ServiceCall::send("sms.ws", "checkAppState", "{}"), "");
    server.setFault("sms.ws", "checkAppState", Fault{Fault::Kind::Drop, 0});
    EXPECT_EQ(ServiceCall::send("sms.ws", "checkAppState", "{}"), std::nullopt);
}

}  // namespace
