/*
 * Sends requests with HttpClient to a local server and compares both ends: what the server
 * recorded and what the caller got back. The fixture starts a server for each test, and tests
 * place files in its folder or set faults on it to shape the answer. An exchange counts as
 * completed once a reply is received, whatever its status; otherwise there is only a failure text.
 * The last tests need no server and feed header lines, content types and body bytes straight to
 * the parsing functions.
 */
#include "Platform/Net/HttpClient.h"

#include <fstream>

#include <gtest/gtest.h>

#include "PlatformServer/Server.h"

namespace {

using platform_server::Fault;

// gtest builds a new fixture for each test, so recorded requests, files and faults do not carry
// over from one test to the next.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error(); }

    platform_server::Server server;
};

TEST_F(HttpClientTest, SendsExactlyTheGivenHeadersInOrderWithTheBody) {
    net::HttpRequest request;
    request.method = "POST";
    request.url = server.baseUrl() + "sms.ws";
    request.body = std::string(3000, 'b');  // large enough that curl would otherwise ask for 100-continue
    // Order, letter case, the empty value and a caller-supplied Content-Length must all survive
    // the trip.
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"Zeta", "1"},
                       {"Empty", ""},
                       {"alpha", "two words"},
                       {"Content-Length", "3000"}};
    net::HttpResult result = net::HttpClient::send(request);
    ASSERT_TRUE(result.completed()) << result.failure;

    auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/sms.ws");
    using H = std::vector<std::pair<std::string, std::string>>;
    // The full list is compared, so a header added by the library, such as User-Agent or Accept,
    // would fail here. Host is the one addition, and it comes first.
    EXPECT_EQ(r.headers, (H{{"Host", "127.0.0.1:" + std::to_string(server.port())},
                            {"Content-Type", "text/xml; charset=utf-8"},
                            {"Zeta", "1"},
                            {"Empty", ""},
                            {"alpha", "two words"},
                            {"Content-Length", "3000"}}));
    EXPECT_EQ(r.body, request.body);
}

TEST_F(HttpClientTest, ReturnsStatusHeadersBodyAndCharsetOfACompletedExchange) {
    std::ofstream(server.filesDir() / "a.json") << R"({"k":"值"})";
    net::HttpRequest get;
    get.url = server.baseUrl() + "a.json";
    auto ok = net::HttpClient::send(get);
    ASSERT_TRUE(ok.completed()) << ok.failure;
    EXPECT_EQ(ok.response->status, 200);
    EXPECT_EQ(ok.response->body, R"({"k":"值"})");
    // The lookup ignores letter case.
    EXPECT_EQ(ok.response->header("content-type"), "application/json");
    EXPECT_EQ(ok.response->charset, "");

    // A body longer than the caller takes fails the exchange.
    get.maxBodyBytes = ok.response->body.size();
    EXPECT_TRUE(net::HttpClient::send(get).completed());
    get.maxBodyBytes = ok.response->body.size() - 1;
    auto longer = net::HttpClient::send(get);
    EXPECT_FALSE(longer.completed());
    EXPECT_FALSE(longer.failure.empty());
    // Zero means no limit here: the 404 below still completes with a body that is not empty.
    get.maxBodyBytes = 0;

    // An error status is still a completed exchange, with its body.
    get.url = server.baseUrl() + "missing.json";
    auto missing = net::HttpClient::send(get);
    ASSERT_TRUE(missing.completed());
    EXPECT_EQ(missing.response->status, 404);
    EXPECT_FALSE(missing.response->body.empty());

    net::HttpRequest post;
    post.method = "POST";
    post.url = server.baseUrl() + "sms.ws";
    post.body = "not soap";
    auto fault = net::HttpClient::send(post);
    ASSERT_TRUE(fault.completed());
    EXPECT_EQ(fault.response->status, 500);
    // The charset is split out of the reply's content type; for the JSON reply above, which named
    // none, it was empty.
    EXPECT_EQ(fault.response->charset, "UTF-8");
}

// A routed domain is served by a local plain-HTTP server: its https addresses are fetched from it
// too, and the request still names the domain's host.
TEST_F(HttpClientTest, RoutedDomainsAreFetchedFromTheirLocalServerWhateverTheScheme) {
    std::ofstream(server.filesDir() / "clip.html") << "<p>clip</p>";
    // The route names the parent domain, yet it must also catch the subdomain video.demo.test.
    net::HttpClient::routeDomain("demo.test", "127.0.0.1", server.port());
    for (const std::string url : {"http://video.demo.test/clip.html", "https://video.demo.test/clip.html"}) {
        SCOPED_TRACE(url);
        net::HttpRequest get;
        get.url = url;
        auto result = net::HttpClient::send(get);
        ASSERT_TRUE(result.completed()) << result.failure;
        EXPECT_EQ(result.response->body, "<p>clip</p>");
        // The Host value carries neither the local address nor the local port, so the server sees
        // the request as meant for the domain.
        EXPECT_EQ(server.lastRequests().back().headers.front(),
                  (std::pair<std::string, std::string>{"Host", "video.demo.test"}));
    }
    // The route was set through a static call and not on a request, so it is cleared here to keep
    // it from later tests.
    net::HttpClient::routeDomain("demo.test", "", 0);
}

TEST_F(HttpClientTest, TransportFailuresAreFailuresWithADescription) {
    const std::string envelope =
        R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>)"
        R"(<checkAppState xmlns="urn:t"><json>{"appId":10001}</json></checkAppState></soap:Body></soap:Envelope>)";
    net::HttpRequest request;
    request.method = "POST";
    request.url = server.baseUrl() + "sms.ws";
    request.body = envelope;

    // The fault is tied to the operation named in the SOAP body, which is why this test posts a
    // proper envelope.
    server.setFault("sms.ws", "checkAppState", Fault{Fault::Kind::Drop, 0});
    auto dropped = net::HttpClient::send(request);
    EXPECT_FALSE(dropped.completed());
    EXPECT_FALSE(dropped.failure.empty());

    // No error this time, only a reply held back for 1.0 s, longer than the 0.3 s the request
    // allows.
    server.setFault("sms.ws", "checkAppState", Fault{Fault::Kind::None, 1.0});
    request.timeout = 0.3;
    auto late = net::HttpClient::send(request);
    EXPECT_FALSE(late.completed());
    // Leaving out the first letter matches both "Timeout" and "timeout".
    EXPECT_NE(late.failure.find("imeout"), std::string::npos) << late.failure;

    // The address is taken before stop(), so the last request goes to the port where the server
    // was listening a moment ago.
    const std::string url = server.baseUrl() + "sms.ws";
    server.stop();
    request.url = url;
    auto refused = net::HttpClient::send(request);
    EXPECT_FALSE(refused.completed());
    EXPECT_FALSE(refused.failure.empty());
}

TEST(HttpClientAddresses, OnlyHttpAndHttpsAddressesAreSent) {
    // No base address set: a bare service path must not be looked up as a host name.
    for (const char* url : {"sms.ws", "", "file:///etc/passwd", "ftp://127.0.0.1/x", "http:/x"}) {
        net::HttpRequest request;
        request.url = url;
        auto result = net::HttpClient::send(request);
        EXPECT_FALSE(result.completed()) << url;
        EXPECT_NE(result.failure.find("not an http"), std::string::npos) << url << ": " << result.failure;
    }
}

TEST(HttpReplyHead, LinesBecomeHeadersOnlyWhenTheyAreFields) {
    net::HttpResponse r;
    r.body = "from an earlier reply";
    // Lines are fed one at a time to the same response, as they would arrive. The refused ones
    // lack a colon or a name, have a space inside the name, or carry a CR, LF or NUL within the
    // line, which could pass for a second header. The NUL case gives its length because a plain C
    // string would end at the NUL.
    for (std::string_view line : std::initializer_list<std::string_view>{
             "HTTP/1.1 200 OK\r\n", "Content-Type: text/html; charset=GBK\r\n",
             "X-Spaced : padded value \r\n", "Empty:\r\n", "no colon here\r\n", ": no name\r\n",
             "Bad Name: v\r\n", "X-Cut\r\nInjected: 1\r\n", std::string_view("X-Nul: a\0b\r\n", 13),
             "X-Bare: a\rSet-Cookie: b\r\n", "\r\n"})
        net::readHeaderLine(r, line);
    // Spaces around the name and the value are trimmed, and a field with an empty value is kept.
    EXPECT_EQ(r.headers,
              (net::Headers{
                  {"Content-Type", "text/html; charset=GBK"}, {"X-Spaced", "padded value"}, {"Empty", ""}}));
    // The status line at the start cleared the body left from before.
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(r.header("content-type"), "text/html; charset=GBK");
    net::readHeaderLine(r, "HTTP/1.1 302 Found\r\n");
    EXPECT_TRUE(r.headers.empty()) << "a new reply starts afresh";
}

// The parameter name matches in any letter case, other parameters may come before it, and spaces
// and quotes around the value are dropped. The value keeps its own letter case, and a type without
// a charset gives an empty string.
TEST(HttpCharset, IsReadFromTheContentType) {
    struct Case {
        const char* contentType;
        const char* charset;
    } cases[] = {
        {"text/xml; charset=utf-8", "utf-8"},
        {"text/xml;charset=\"GBK\"", "GBK"},
        {"text/html; level=1; Charset = ISO-8859-1 ", "ISO-8859-1"},
        {"text/xml", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(net::charsetOf(c.contentType), c.charset) << c.contentType;
}

TEST(HttpCharset, BodiesAreDecodedToUtf8OrRefused) {
    EXPECT_EQ(net::decodeToUtf8("\xd6\xd0\xce\xc4", "GBK"), "中文");
    EXPECT_EQ(net::decodeToUtf8("caf\xe9", "ISO-8859-1"), "café");
    EXPECT_EQ(net::decodeToUtf8("中文", "UTF-8"), "中文");
    // The bytes FF and FE never occur in UTF-8. Bad input refuses the whole body instead of
    // returning the readable part.
    EXPECT_EQ(net::decodeToUtf8("bad \xff\xfe", "UTF-8"), std::nullopt);
    EXPECT_EQ(net::decodeToUtf8("beyond \xf6\x9c\x90\x88", "UTF-8"), std::nullopt);  // above U+10FFFF
    EXPECT_EQ(net::decodeToUtf8("abc", "no-such-charset"), std::nullopt);

    net::HttpResponse r;
    EXPECT_EQ(r.text(), std::nullopt);  // no body
    // These two bytes are one character in GB2312 but malformed as UTF-8, so the result turns on
    // the charset alone.
    r.body = "\xd6\xd0";
    EXPECT_EQ(r.text(), std::nullopt);  // not UTF-8, and no charset named
    r.charset = "gb2312";
    EXPECT_EQ(r.text(), "中");
}

}  // namespace
