/*
 * Tests the server itself through real HTTP requests: envelopes in and out, faults, recorded
 * requests, served files, seeding, and the stand-alone program. envelope() builds a call and
 * outOf() undoes the escaping of the answer; the fixture's call() returns the raw HTTP result, and
 * its reply() goes on to the JSON inside. The fixture starts a new server with the control
 * endpoint for each test. Tests that need other options, a database file or a separate process
 * start their own.
 */
#include "PlatformServer/Server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>
#include <httplib.h>

#include "PlatformServer/Soap.h"
#include "tests/support/TestSupport.h"

// POSIX leaves this declaration to the program. The spawned server gets the same environment
// through it.
extern char** environ;

namespace {

using nlohmann::json;
using platform_server::Fault;

// The name of the parameter element is left to the caller, since tests also send unexpected ones.
// The value is escaped because JSON may hold angle brackets and ampersands, which would otherwise
// break the XML.
std::string envelope(const std::string& method, const std::string& param, const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
           "<soap:Body>\n<" +
           method + " xmlns=\"urn:lumora:test\">\n<" + param + ">" + platform_server::xmlEscape(value) +
           "</" + param + ">\n</" + method + ">\n</soap:Body>\n</soap:Envelope>\n";
}

// The text of the reply's ns1:out element, unescaped.
std::optional<std::string> outOf(const std::string& reply) {
    std::smatch m;
    // The escaped text can't contain an angle bracket, so the match ends at the closing tag.
    // Without the element the result is empty, which differs from an empty text.
    if (!std::regex_search(reply, m, std::regex("<ns1:out>([^<]*)</ns1:out>"))) return std::nullopt;
    const std::string escaped = m[1];
    std::string s;
    // A single pass from left to right keeps text from being unescaped twice. For &amp;lt; the
    // first five characters become an ampersand and the rest is copied, which gives &lt; and not
    // an angle bracket.
    for (size_t i = 0; i < escaped.size();) {
        bool replaced = false;
        for (auto [from, to] : {std::pair{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}}) {
            if (escaped.compare(i, std::strlen(from), from) == 0) {
                s += to;
                i += std::strlen(from);
                replaced = true;
                break;
            }
        }
        if (!replaced) s += escaped[i++];
    }
    return s;
}

class PlatformServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the server doesn't start, the fatal check here keeps the test body from running
        // without a client. The port is known only after the start, so the client is created
        // afterwards.
        ASSERT_TRUE(server.start()) << server.error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }

    httplib::Result call(const std::string& service, const std::string& method, const json& request,
                         const std::string& param = "json") {
        return client->Post(("/" + service).c_str(), envelope(method, param, request.dump()),
                            "text/xml; charset=utf-8");
    }

    // A failed request, a status other than 200 and a reply without the out element all give null.
    // Tests that must tell these apart use call().
    json reply(const std::string& service, const std::string& method, const json& request) {
        auto res = call(service, method, request);
        if (!res || res->status != 200) return json();
        auto out = outOf(res->body);
        return out ? json::parse(*out) : json();
    }

    // The control endpoint is off by default and has to be asked for before the server is
    // constructed.
    static platform_server::ServerOptions withControl() {
        platform_server::ServerOptions options;
        options.controlEndpoints = true;
        return options;
    }

    // Declared before the client, so that the client is destroyed first.
    platform_server::Server server{withControl()};
    std::unique_ptr<httplib::Client> client;
};

TEST_F(PlatformServerTest, CheckAppStateAnswersFromTheSeededData) {
    // A memberStatus of 0 means that the member may use the app. Disabled member 13, unknown
    // member 999 and member 12 asked for in another app all give 1. Without an id, or with id 0,
    // no member is checked and the answer is 0.
    struct Case {
        json request;
        json expected;  // members that must match
    } cases[] = {
        {{{"appId", 10001}}, {{"retFlag", true}, {"smsEnabled", 2}, {"picEnabled", 1}, {"memberStatus", 0}}},
        {{{"appId", "10002"}}, {{"retFlag", true}, {"smsEnabled", 1}, {"picEnabled", 2}}},
        {{{"appId", 10001}, {"id", 12}}, {{"retFlag", true}, {"memberStatus", 0}}},
        {{{"appId", 10001}, {"id", 13}}, {{"retFlag", true}, {"memberStatus", 1}}},
        {{{"appId", 10001}, {"id", 999}}, {{"retFlag", true}, {"memberStatus", 1}}},
        {{{"appId", 10002}, {"id", 12}}, {{"retFlag", true}, {"memberStatus", 1}}},
        {{{"appId", 10001}, {"id", 0}}, {{"retFlag", true}, {"memberStatus", 0}}},
        {{{"appId", 55555}}, {{"retFlag", false}}},
        {json::object(), {{"retFlag", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump());
        json r = reply("sms.ws", "checkAppState", c.request);
        // Stops a case whose call failed, since reply() then gives null and not an object.
        ASSERT_TRUE(r.is_object());
        for (const auto& [k, v] : c.expected.items()) EXPECT_EQ(r[k], v) << k;
        if (!r["retFlag"].get<bool>()) {
            EXPECT_TRUE(r["retMsg"].is_string());
        }
    }
}

TEST_F(PlatformServerTest, RegisteredMethodsReceiveTheParameterUnescapedAndReplyInsideNs1Out) {
    json seen;
    // The handler stores what it got in a local variable of the test. Post() returns only after
    // the reply, so the variable is filled by the time it is read.
    server.registerMethod("form.ws", "commit", [&](const json& request, platform_server::MethodContext& ctx) {
        seen = request;
        return json{{"retFlag", true}, {"echo", request["text"]}, {"appIdHeader", ctx.header("APPID")}};
    });
    // Holds markup, quotes, Chinese text and a literal &amp;, which would shrink to a bare
    // ampersand if either side unescaped once too often.
    const json request = {{"text", "<a href=\"x\">&amp; 中文</a>"}};
    httplib::Headers headers = {{"appId", "10001"}};
    // The parameter element is called paramJson here and json elsewhere; both are accepted. The
    // header goes out as appId and is looked up as APPID, so case doesn't matter.
    auto res = client->Post("/form.ws", headers, envelope("commit", "paramJson", request.dump()), "text/xml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/xml; charset=UTF-8");
    EXPECT_EQ(seen, request);
    auto out = outOf(res->body);
    ASSERT_TRUE(out);
    EXPECT_EQ(json::parse(*out),
              (json{{"retFlag", true}, {"echo", request["text"]}, {"appIdHeader", "10001"}}));
    // The response element is the method name with Response added, in the namespace that the
    // caller used.
    EXPECT_NE(res->body.find("<ns1:commitResponse xmlns:ns1=\"urn:lumora:test\">"), std::string::npos);
}

TEST_F(PlatformServerTest, BadCallsAreAnsweredWithSoapFaults) {
    server.registerMethod("cms.ws", "boom", [](const json&, platform_server::MethodContext&) -> json {
        throw std::runtime_error("broken");
    });
    // 1 MB of attributes on one element: libxml2 would check them pair by pair for minutes.
    std::string manyAttributes = envelope("checkAppState", "json", "{}");
    std::string attributes;
    // The names are all different, and together they come to 988890 bytes.
    for (int i = 0; i < 100000; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
    // Placed before the namespace, so that all attributes land on the method element.
    manyAttributes.insert(manyAttributes.find(" xmlns=\"urn:lumora:test\""), attributes);
    struct Case {
        std::string path, body;
    } cases[] = {
        {"/sms.ws", envelope("noSuchMethod", "json", "{}")},
        {"/sms.ws", envelope("checkAppState", "json", "{not json")},
        {"/sms.ws", envelope("checkAppState", "other", "{}")},
        {"/cms.ws", envelope("boom", "json", "{}")},
        {"/sms.ws", "plain text"},
        {"/sms.ws", "<!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
                        envelope("checkAppState", "json", "{}")},
        {"/sms.ws", manyAttributes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto res = client->Post(c.path.c_str(), c.body, "text/xml");
        ASSERT_TRUE(res);
        // SOAP 1.1 over HTTP sends its faults with status 500, so the body has to tell them from a
        // plain server error.
        EXPECT_EQ(res->status, 500);
        EXPECT_NE(res->body.find("<soap:Fault>"), std::string::npos);
        EXPECT_EQ(res->body.find("ns1:out"), std::string::npos);
        // The password file named by the entity usually begins with root:, so this text in a reply
        // would mean that the entity had been expanded.
        EXPECT_EQ(res->body.find("root:"), std::string::npos);
    }
    // An unknown service is a missing page, whereas an unknown method of a known service is a SOAP
    // fault.
    auto unknownService = client->Post("/nothing.ws", envelope("x", "json", "{}"), "text/xml");
    ASSERT_TRUE(unknownService);
    EXPECT_EQ(unknownService->status, 404);
}

TEST_F(PlatformServerTest, FaultsAreSetPerMethodInProcessAndThroughTheControlEndpoint) {
    const json request = {{"appId", 10001}};
    server.setFault("sms.ws", "checkAppState", Fault{Fault::Kind::Http500, 0});
    auto res = call("sms.ws", "checkAppState", request);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    // This kind of fault has the same status as a SOAP fault but no envelope, so a caller can be
    // tested against both.
    EXPECT_EQ(res->body.find("soap:Fault"), std::string::npos);

    auto control = [&](const json& command) {
        return client->Post("/control", command.dump(), "application/json");
    };
    // Each command replaces the fault set before it for the same method, so no reset is needed in
    // between.
    ASSERT_EQ(control({{"service", "sms.ws"}, {"method", "checkAppState"}, {"fault", "soapFault"}})->status,
              200);
    res = call("sms.ws", "checkAppState", request);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    EXPECT_NE(res->body.find("<soap:Fault>"), std::string::npos);

    ASSERT_EQ(control({{"service", "sms.ws"}, {"method", "checkAppState"}, {"fault", "garbage"}})->status,
              200);
    res = call("sms.ws", "checkAppState", request);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The status looks like success, but the body has no readable out element.
    EXPECT_FALSE(outOf(res->body));

    ASSERT_EQ(control({{"service", "sms.ws"}, {"method", "checkAppState"}, {"fault", "drop"}})->status, 200);
    // The connection ends without any HTTP response, so there is a transport error and no status.
    EXPECT_FALSE(call("sms.ws", "checkAppState", request));

    // A slow reply outlasts a short read time-out of the caller.
    ASSERT_EQ(control({{"service", "sms.ws"}, {"method", "checkAppState"}, {"fault", "slow"}, {"delay", 1.0}})
                  ->status,
              200);
    // The caller waits 300 milliseconds while the reply is held back for a second.
    client->set_read_timeout(0, 300000);
    EXPECT_FALSE(call("sms.ws", "checkAppState", request));
    // Restored so that the calls below aren't cut off after 300 milliseconds.
    client->set_read_timeout(5, 0);

    // A fault of an unknown kind is refused, and so is a command that names no service and method.
    EXPECT_EQ(control({{"service", "sms.ws"}, {"method", "checkAppState"}, {"fault", "explode"}})->status,
              400);
    EXPECT_EQ(control({{"fault", "drop"}})->status, 400);

    // The reset removes the slow fault that was still in force, as the normal reply below shows.
    ASSERT_EQ(control({{"reset", true}})->status, 200);
    EXPECT_EQ(reply("sms.ws", "checkAppState", request)["retFlag"], true);
}

TEST_F(PlatformServerTest, RecordsRequestsAsTheyArrived) {
    httplib::Headers headers = {{"SOAPAction", "urn:x"}, {"imei", ""}};
    const std::string body = envelope("checkAppState", "json", R"({"appId":10001})");
    ASSERT_TRUE(client->Post("/sms.ws?x=1", headers, body, "text/xml; charset=utf-8"));
    auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/sms.ws?x=1");
    EXPECT_EQ(r.body, body);
    // These 24 characters end just before the minor HTTP version, which is left open.
    EXPECT_EQ(r.raw.substr(0, 24), "POST /sms.ws?x=1 HTTP/1.");
    // The raw record ends with the body, byte for byte.
    EXPECT_EQ(r.raw.substr(r.raw.size() - body.size()), body);
    // Compares name and value exactly, so the headers must be recorded in the case in which they
    // were sent. An empty value counts as a header too.
    auto has = [&](const std::string& k, const std::string& v) {
        return std::find(r.headers.begin(), r.headers.end(), std::pair{k, v}) != r.headers.end();
    };
    EXPECT_TRUE(has("SOAPAction", "urn:x"));
    EXPECT_TRUE(has("imei", ""));

    auto listed = client->Get("/control/requests");
    ASSERT_TRUE(listed);
    json list = json::parse(listed->body);
    // Still one: the request for this list isn't in the list itself.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["target"], "/sms.ws?x=1");
    EXPECT_EQ(list[0]["body"], body);
}

TEST(PlatformServerControl, OnlyAServerStartedForTestsHasTheControlEndpoint) {
    // Uses the default options, unlike the fixture.
    platform_server::Server server;
    ASSERT_TRUE(server.start()) << server.error();
    httplib::Client client("127.0.0.1", server.port());
    auto set = client.Post("/control", R"({"service":"sms.ws","method":"checkAppState","fault":"drop"})",
                           "application/json");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 404);
    auto checked =
        client.Post("/sms.ws", envelope("checkAppState", "json", R"({"appId":10001})"), "text/xml");
    ASSERT_TRUE(checked);
    // The refused command asked for dropped connections, so a normal answer proves that it had no
    // effect.
    EXPECT_EQ(checked->status, 200);
    auto listed = client.Get("/control/requests");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 404);
    EXPECT_EQ(listed->body.find("checkAppState"), std::string::npos);
}

TEST(PlatformServerRecords, TheNewestRequestsAreKeptUpToTheirSize) {
    platform_server::ServerOptions options;
    // Each request takes 300000 bytes of body and some headers. Three fit into the million and a
    // fourth would not, so c, d and e stay and the two oldest go.
    options.keptRequestBytes = 1000000;
    platform_server::Server server(options);
    ASSERT_TRUE(server.start()) << server.error();
    httplib::Client client("127.0.0.1", server.port());
    const size_t size = 300000;
    // The bodies aren't XML, but they are recorded as they arrive all the same.
    for (char mark : {'a', 'b', 'c', 'd', 'e'})
        ASSERT_TRUE(client.Post("/sms.ws", std::string(size, mark), "text/xml"));
    auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.front().body, std::string(size, 'c'));
    EXPECT_EQ(requests.back().body, std::string(size, 'e'));
}

TEST_F(PlatformServerTest, ServesFilesOfItsFolderOnly) {
    std::filesystem::create_directories(server.filesDir() / "app");
    std::ofstream(server.filesDir() / "app" / "page_1.json") << R"({"id":"1"})";
    // Lies right beside the served folder, where a path that climbs one level would find it.
    std::ofstream(server.filesDir().parent_path() / "outside.txt") << "outside";

    // The query string plays no part in finding the file.
    auto ok = client->Get("/app/page_1.json?t=ABCDEFGHIJ");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"id":"1"})");
    EXPECT_EQ(ok->get_header_value("Content-Type"), "application/json");

    // A missing file, a folder and two ways of climbing out, one with encoded dots, all look the
    // same to the caller.
    for (const char* path : {"/app/missing.json", "/app", "/../outside.txt", "/app/%2e%2e/../outside.txt"}) {
        auto res = client->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_EQ(res->body.find("outside"), std::string::npos);
    }
}

// Every item of the seeded feeds links to a page the server itself serves, at its real address.
TEST_F(PlatformServerTest, TheSeededFeedsLinkToTheirOwnPages) {
    const std::regex link(R"(<link>\s*([^<\s]*)\s*</link>)");
    // Counted so that the test can't pass merely because the pattern found no links.
    int pages = 0;
    for (const char* feed : {"teanews.xml", "gbnews.xml", "pubdate.xml", "noitems.xml"}) {
        SCOPED_TRACE(feed);
        auto served = client->Get(("/rss/" + std::string(feed)).c_str());
        ASSERT_TRUE(served);
        ASSERT_EQ(served->status, 200);
        for (std::sregex_iterator it(served->body.begin(), served->body.end(), link), end; it != end; ++it) {
            const std::string address = (*it)[1];
            ASSERT_EQ(address.rfind(server.baseUrl(), 0), 0u) << address;
            // The base URL ends in a slash, which is cut off with it and put back to form a path.
            const std::string path = "/" + address.substr(server.baseUrl().size());
            if (path == "/") continue;  // the channel's own link
            auto page = client->Get(path.c_str());
            ASSERT_TRUE(page) << path;
            EXPECT_EQ(page->status, 200) << path;
            EXPECT_NE(page->body.find("<h1>"), std::string::npos) << path;
            ++pages;
        }
    }
    EXPECT_EQ(pages, 7);
}

TEST(PlatformServerData, AGivenDatabaseIsSeededOnceFromTheGivenFolder) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "seed");
    // The second file inserts into the table that the first one creates, so the files have to run
    // in the order of their names.
    std::ofstream(dir.path() / "seed" / "1.sql") << "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('a');";
    std::ofstream(dir.path() / "seed" / "2.sql") << "INSERT INTO t VALUES ('b');";
    platform_server::ServerOptions options;
    options.databasePath = dir.path() / "data.sqlite3";
    options.seedDir = dir.path() / "seed";
    {
        // The inner block ends this server before the next one opens the same database file.
        platform_server::Server server(options);
        ASSERT_TRUE(server.start()) << server.error();
        EXPECT_EQ(server.database().query("SELECT v FROM t ORDER BY rowid"),
                  json::parse(R"([{"v":"a"},{"v":"b"}])"));
        server.database().run("INSERT INTO t VALUES (?)", {"c"});
    }
    platform_server::Server again(options);
    ASSERT_TRUE(again.start()) << again.error();
    // The rows a and b from the seed and c from the first run. A second seeding would have tried
    // to create the table again.
    EXPECT_EQ(again.database().query("SELECT count(*) AS n FROM t")[0]["n"], 3);

    std::ofstream(dir.path() / "seed" / "3.sql") << "THIS IS NOT SQL;";
    // A new database is needed here, because the one above already has its seed and wouldn't run
    // the broken file.
    options.databasePath = dir.path() / "other.sqlite3";
    platform_server::Server broken(options);
    EXPECT_FALSE(broken.start());
    EXPECT_NE(broken.error().find("3.sql"), std::string::npos);
    // The seed runs in one transaction: nothing of the files before the broken one stays.
    EXPECT_TRUE(broken.database().query("SELECT name FROM sqlite_master WHERE name = 't'").empty());
}

TEST(PlatformServerProgram, PrintsItsAddressFirstAndAnswersUntilTerminated) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe; it has no use for the read
    // end, which is closed below.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Copied into an array, because posix_spawn takes the arguments as pointers to non-const
    // characters.
    char program[] = PLATFORM_SERVER_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, the child holds the only write end. If it exits early, the
    // read below sees the end of the data at once instead of waiting for the time-out.
    close(out[1]);

    std::string line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    // Reads byte by byte so as to stop right after the first line. A silent program ends the loop
    // after ten seconds, a finished one at the end of the data.
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1)
        line += c;
    close(out[0]);
    std::smatch m;
    // The result is kept and checked only at the end, because a fatal check here would leave the
    // child running.
    const bool printed = std::regex_match(line, m, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/\n"));
    if (printed) {
        httplib::Client client("127.0.0.1", std::stoi(m[1]));
        auto res =
            client.Post("/sms.ws", envelope("checkAppState", "json", R"({"appId":10001})"), "text/xml");
        EXPECT_TRUE(res && res->status == 200);
        // Started as it is, the program has no control endpoint.
        auto listed = client.Get("/control/requests");
        EXPECT_TRUE(listed && listed->status == 404);
    }
    kill(pid, SIGTERM);
    int status = 0;
    // Collects the exit status, so that no finished child process stays behind.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(printed) << line;
    // The program must end by itself with status 0 after SIGTERM; being killed by the signal
    // wouldn't count as an exit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
