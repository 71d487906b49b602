// The server's bounds on a request's size and time, driven through real connections on loopback.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "PlatformServer/Server.h"
#include "PlatformServer/Soap.h"
#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The JSON goes in as text: soapEnvelope escapes its quotes and angle brackets, so the values a
// test passes cannot break the XML around them.
std::string envelope(const std::string& method, const json& request) {
    return soapEnvelope(method, request.dump());
}

// Builds a complete request whose Content-Length is the body's size in bytes. Whatever is passed
// as extraHeaders must end in CRLF, because Content-Length follows it directly. The order of the
// fields matters to the tests below: cutting at "Content-Type" leaves a request line and a Host
// field, with the head unfinished.
std::string post(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A client connection driven byte by byte: what it sends is exactly what the test wrote.
class RawConnection {
public:
    // Connects during construction and only records the outcome, since a fatal assertion cannot be
    // used in a constructor. Tests assert connected() before they send.
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    // The object owns its descriptor, so a copy would close it twice. This is why tests that hold
    // many connections keep them by unique_ptr.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }

    // False when the server no longer takes bytes (it may answer before reading everything).
    bool send(const std::string& bytes) {
        // A socket may take only part of what it is given, so the loop goes on from the first byte
        // not yet taken. An empty string sends nothing and returns true, which gives a client that
        // connects and stays silent.
        for (size_t sent = 0; sent < bytes.size();) {
            // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise
            // SIGPIPE and end the whole test program.
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // Everything the server sends until it closes the connection; what came when `bound` passes
    // first (a bound no passing test comes near).
    std::string reply(std::chrono::milliseconds bound = 30s) {
        std::string text;
        // The end time is set once and every wait gets only what is left of it, so a server that
        // sends in small pieces cannot stretch the bound.
        const auto until = std::chrono::steady_clock::now() + bound;
        char buffer[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            // The remaining time is checked before poll, because a negative timeout would make
            // poll wait without end.
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error such as a reset. Both end the
            // reply and keep the text received so far.
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

private:
    int fd_;
    bool connected_ = false;
};

// Without a CRLF, find returns npos and the whole text comes back, so an empty reply gives an
// empty line and fails the comparison with a status.
std::string statusLine(const std::string& reply) {
    return reply.substr(0, reply.find("\r\n"));
}

// The server is made by start() and not in SetUp, because the limits differ from test to test.
// Until then the pointer is null, so start() must come before server->port() or signsIn().
class RequestLimitsTest : public ::testing::Test {
protected:
    bool start(platform_server::RequestLimits limits = {}) {
        platform_server::ServerOptions options;
        options.limits = limits;
        server = std::make_unique<platform_server::Server>(options);
        return server->start();
    }

    // A sign-in of the seeded platform user, as the preview client makes it.
    bool signsIn(std::chrono::seconds bound = 10s) {
        httplib::Client client("127.0.0.1", server->port());
        client.set_connection_timeout(bound);
        client.set_read_timeout(bound);
        auto res = client.Post("/info.ws",
                               envelope("login", {{"userName", "chayu_maker"}, {"passWord", "secret123"}}),
                               "text/xml");
        return res && res->status == 200 && res->body.find("session-7") != std::string::npos;
    }

    std::unique_ptr<platform_server::Server> server;
};

TEST_F(RequestLimitsTest, ARequestOverALimitIsAnsweredWithTheStatusThatNamesIt) {
    platform_server::RequestLimits limits;
    limits.maxHeadBytes = 1024;
    limits.maxBodyBytes = 4096;
    ASSERT_TRUE(start(limits)) << server->error();
    // The envelope must be shorter than maxBodyBytes: the subtraction below is unsigned and would
    // wrap around to a huge count of blanks.
    const std::string call = envelope("checkAppState", {{"appId", 10001}});
    // An envelope of exactly the body limit: blanks may follow the root element.
    const std::string fullBody = call + std::string(limits.maxBodyBytes - call.size(), ' ');
    std::string chunked = "POST /sms.ws HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 400 is 1024 bytes. Eight chunks make 8192 bytes against a limit
    // of 4096, and with no Content-Length the excess shows only as the chunks add up.
    for (int i = 0; i < 8; ++i) chunked += "400\r\n" + std::string(1024, ' ') + "\r\n";
    chunked += "0\r\n\r\n";

    // The body limit is inclusive: exactly 4096 bytes pass. The 23-digit length is beyond a 64-bit
    // integer and must count as too large, not as malformed. The 1100 padding letters alone exceed
    // the head limit of 1024, once in a field and once in the request line.
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    } cases[] = {
        {"a body of the limit", post("/sms.ws", fullBody), "HTTP/1.1 200 OK"},
        {"a body declared over the limit and not sent",
         "POST /sms.ws HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000000\r\n\r\n<soap:Envelope",
         "HTTP/1.1 413 Payload Too Large"},
        {"a declared length no number holds",
         "POST /sms.ws HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"a chunked body over the limit", chunked, "HTTP/1.1 413 Payload Too Large"},
        {"header fields over the limit",
         post("/sms.ws", call, "X-Padding: " + std::string(1100, 'a') + "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"a request line over the limit", "GET /" + std::string(1100, 'a') + " HTTP/1.1\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.connected());
        // The result is ignored on purpose: a server that refuses early may stop taking bytes, and
        // the status line is what counts.
        connection.send(c.request);
        EXPECT_EQ(statusLine(connection.reply()), c.status);
    }
    EXPECT_TRUE(signsIn());
}

// Runs with the default limits. The connection stays open with about 99 MB owed, so a server that
// waited for the full body would never reach the 413.
TEST_F(RequestLimitsTest, AHugeBodyIsRefusedBeforeItIsRead) {
    ASSERT_TRUE(start()) << server->error();
    RawConnection connection(server->port());
    ASSERT_TRUE(connection.connected());
    // 100 MB announced, 1 MB sent: the answer comes while the rest is still owed.
    connection.send(
        "POST /sms.ws HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n"
        "Content-Length: 100000000\r\n\r\n" +
        std::string(1 << 20, ' '));
    EXPECT_EQ(statusLine(connection.reply()), "HTTP/1.1 413 Payload Too Large");
    EXPECT_TRUE(signsIn());
}

TEST_F(RequestLimitsTest, SlowConnectionsLeaveOrdinaryCallsServed) {
    ASSERT_TRUE(start()) << server->error();
    // Sixteen clients that began a request and send no more: half stop in the header fields, half
    // in the body.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(slow.back()->connected());
        const std::string request = post("/info.ws", envelope("login", {{"userName", "chayu_maker"}}));
        // Odd clients stop after the Host field. Even ones send the full head and all but the last
        // 20 bytes of the body, which cuts inside the closing tags. The vector keeps the
        // connections open during the sign-in.
        slow.back()->send(request.substr(0, i % 2 ? request.find("Content-Type") : request.size() - 20));
    }
    EXPECT_TRUE(signsIn(5s));
}

// More clients than workers, each holding connections with half a request head: they hold no
// worker, and an ordinary call is served long before their heads time out.
TEST_F(RequestLimitsTest, ConnectionsHoldingHalfAHeadTakeNoWorker) {
    ASSERT_TRUE(start()) << server->error();
    std::vector<std::unique_ptr<RawConnection>> slow;
    const std::string request = post("/info.ws", envelope("login", {{"userName", "chayu_maker"}}));
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send(request.substr(0, request.find("Content-Type")));
    }
    // Each sign-in opens a new connection, so three in a row show that service goes on while the
    // 64 are held.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(signsIn(2s)) << i;
}

TEST_F(RequestLimitsTest, AHeadNotArrivedInAFewSecondsIsAnswered408) {
    platform_server::RequestLimits limits;
    // With an hour for the whole request, only the head timeout can bring the 408 here.
    limits.timeout = 1h;
    limits.headTimeout = 200ms;
    ASSERT_TRUE(start(limits)) << server->error();
    const std::string request = post("/info.ws", envelope("login", {{"userName", "chayu_maker"}}));
    // The empty string stands for a client that connects and never sends a byte: the head timeout
    // must cover it too.
    for (const std::string& sent : {std::string(), request.substr(0, request.find("Content-Type"))}) {
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.connected());
        connection.send(sent);
        EXPECT_EQ(statusLine(connection.reply()), "HTTP/1.1 408 Request Timeout") << sent;
    }
    EXPECT_TRUE(signsIn());
}

TEST_F(RequestLimitsTest, ARequestNotArrivedByTheDeadlineIsAnswered408) {
    platform_server::RequestLimits limits;
    limits.timeout = 200ms;
    ASSERT_TRUE(start(limits)) << server->error();
    const std::string request = post("/info.ws", envelope("login", {{"userName", "chayu_maker"}}));
    // In the last case the head is complete and only the body falls short, so the limit on the
    // whole request has to end it.
    struct Case {
        const char* what;
        std::string sent;
    } cases[] = {
        {"nothing", ""},
        {"part of the header fields", request.substr(0, request.find("Content-Type"))},
        {"part of the body", request.substr(0, request.size() - 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.connected());
        connection.send(c.sent);
        EXPECT_EQ(statusLine(connection.reply()), "HTTP/1.1 408 Request Timeout");
    }
    EXPECT_TRUE(signsIn());
}

TEST_F(RequestLimitsTest, StoppingEndsConnectionsStillOpen) {
    platform_server::RequestLimits limits;
    // The hour keeps the request timeout from closing the connection in place of stop().
    limits.timeout = 1h;
    ASSERT_TRUE(start(limits)) << server->error();
    RawConnection connection(server->port());
    ASSERT_TRUE(connection.connected());
    connection.send("POST /info.ws HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    ASSERT_TRUE(signsIn());
    // stop() runs on another thread so that the test can bound its wait for it.
    auto stopped = std::async(std::launch::async, [&] { server->stop(); });
    EXPECT_EQ(stopped.wait_for(30s), std::future_status::ready);
    // The half-sent request gets no status line: the connection is ended without an answer.
    EXPECT_EQ(connection.reply(), "");
}

}  // namespace
