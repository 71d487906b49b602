/*
 * Checks the XML property list reader and writer, first against each other and then on documents
 * written by hand. Values must come back equal, with exact numbers and the same key order; what
 * the format cannot hold is refused as a whole, both in reading and in writing. The last test
 * gives the reader documents that point to files and to a local server, and checks that neither
 * the file text gets into a value nor a connection is made. A small listener counts those
 * connections on its own thread.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/support/TestSupport.h"

using ns::PropertyList;
using ns::Value;

namespace {

// Goes through Decimal so that no digits are lost: a double cannot hold 12345678901234567890123
// exactly.
Value number(const char* text) {
    ns::Decimal d;
    EXPECT_TRUE(ns::Decimal::parse(text, d)) << text;
    return Value(d);
}

// Supplies a valid header and root, so that the body alone decides whether the document reads.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PropertyListTest, ValuesSurviveWritingAndReadingBack) {
    // Each entry aims at something that a round trip can lose. The marks text mixes markup
    // characters, outer spaces and a carriage return, which an XML parser would turn into a line
    // feed unless it was written as a character reference.
    const Value value = ns::Dictionary{
        {"CLIENTAPPID", "应用 1024"},
        {"marks", "  a&b <c> \"d\" 'e'\r\n\tend  "},
        {"empty", ""},
        {"numbers", ns::Array{0, -42, number("12345678901234567890123"), number("0.1"), number("-1.5e-7"),
                              number("1e70"), 3.25}},
        {"flags", ns::Array{true, false}},
        {"nested",
         ns::Dictionary{{"list", ns::Array{ns::Dictionary{{"名", "值"}}, ns::Array{}, ns::Dictionary{}}},
                        {"z", 1},
                        {"a", 2}}},
    };
    const auto text = PropertyList::write(value);
    ASSERT_TRUE(text);
    const auto back = PropertyList::read(*text);
    ASSERT_TRUE(back) << *text;
    EXPECT_EQ(*back, value) << *text;
    // Sorting would put "a" first, so finding "list" here means that the order of insertion was
    // kept.
    EXPECT_EQ((*back)["nested"].dictionary().members()[0].first, "list") << "key order is kept";
    EXPECT_NE(text->find("<integer>-42</integer>"), std::string::npos);
    EXPECT_NE(text->find("<real>0.1</real>"), std::string::npos);

    testing_support::TempDir dir;
    const auto file = dir.path() / "cache.plist";
    ASSERT_TRUE(PropertyList::writeToFile(value, file));
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(file), value);
    // The typed readers check the root: a file that holds the other container gives an empty
    // result and is not converted.
    EXPECT_FALSE(PropertyList::arrayWithContentsOfFile(file)) << "a dictionary file is not an array";
    ASSERT_TRUE(PropertyList::writeToFile(ns::Array{"a", "b"}, file));
    EXPECT_EQ(PropertyList::arrayWithContentsOfFile(file), Value(ns::Array{"a", "b"}));
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(file));
    EXPECT_FALSE(PropertyList::arrayWithContentsOfFile(dir.path() / "absent.plist"));
}

TEST(PropertyListTest, ReadsThePlatformsOwnWritingStyle) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "\t<!-- a comment -->\n"
        "\t<key>CLIENTUPDATETIME</key>\n\t<date>2015-03-01T08:00:00Z</date>\n"
        "\t<key>icon</key>\n\t<data>\n\tiVBORw0K\n\tGgo=\n\t</data>\n"
        "\t<key>count</key>\n\t<integer> +5 </integer>\n"
        "\t<key>ratio</key>\n\t<real>.5</real>\n"
        "\t<key>cdata</key>\n\t<string><![CDATA[<b>&]]> &amp; &#x4E2D;</string>\n"
        "\t<key>on</key>\n\t<true/>\n"
        "</dict>\n</plist>\n";
    const auto value = PropertyList::read(text);
    ASSERT_TRUE(value);
    // Dates stay as text, and data stays as its base64 text with the white space taken out.
    // Numbers may have outer spaces, a plus sign or no leading zero: " +5 " reads as 5 and ".5" as
    // 0.5. A CDATA section and the escaped text after it join into one string.
    EXPECT_EQ(*value, Value(ns::Dictionary{{"CLIENTUPDATETIME", "2015-03-01T08:00:00Z"},
                                           {"icon", "iVBORw0KGgo="},
                                           {"count", 5},
                                           {"ratio", 0.5},
                                           {"cdata", "<b>& & 中"},
                                           {"on", true}}));
}

TEST(PropertyListTest, MalformedDocumentsAreNotRead) {
    // Most of these are well-formed XML that breaks the rules of property lists; the last is not
    // even well formed. The texts nan and inf are listed because common number parsers such as
    // strtod accept them.
    const char* bodies[] = {
        "",                                      // no value
        "<string>a</string><string>b</string>",  // two values
        "<dict><key>a</key></dict>",             // key without value
        "<dict><string>a</string><string>b</string></dict>",
        "<array>text<string>a</string></array>",
        "<array><unknown/></array>",
        "<string>a<b/></string>",
        "<integer>1.5</integer>",
        "<integer></integer>",
        "<real>nan</real>",
        "<real>inf</real>",
        "<real>1.2.3</real>",
        "<array><string>unclosed</array>",
    };
    for (const char* body : bodies) EXPECT_FALSE(PropertyList::read(wrap(body))) << body;
    EXPECT_FALSE(PropertyList::read("<dict><key>a</key><true/></dict>")) << "no plist root";
    EXPECT_FALSE(PropertyList::read("\xff\xfe<"));
}

TEST(PropertyListTest, ValuesAPropertyListCannotHoldAreNotWritten) {
    // A missing or null value spoils the container around it, so one bad member refuses the whole
    // dictionary or array. Among the texts, 0x01 is a control character that XML 1.0 forbids, 0xC3
    // starts a UTF-8 sequence that is not continued, and the last key holds U+FFFF, which is valid
    // UTF-8 but not an XML character.
    const Value values[] = {
        Value(),
        Value::null(),
        ns::Dictionary{{"ok", 1}, {"bad", Value::null()}},
        ns::Array{"ok", Value()},
        Value("bad \x01 control"),
        Value("bad \xC3 utf-8"),
        ns::Dictionary{{"bad \xEF\xBF\xBF key", 1}},
    };
    testing_support::TempDir dir;
    const auto file = dir.path() / "old.plist";
    ASSERT_TRUE(PropertyList::writeToFile(ns::Array{"old"}, file));
    for (const Value& v : values) {
        EXPECT_FALSE(PropertyList::write(v)) << v.description();
        EXPECT_FALSE(PropertyList::writeToFile(v, file)) << v.description();
    }
    // Still the first content after all the refused writes, so a refusal does not touch the
    // existing file.
    EXPECT_EQ(PropertyList::readFile(file), Value(ns::Array{"old"}));
}

// A loopback listener that counts the connections made to it.
class Listener {
public:
    // The port in addr is zero, so the system picks a free one and getsockname reads it back. The
    // thread starts last, when the socket is listening and the port is known.
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len), 0);
        EXPECT_EQ(::listen(fd_, 8), 0);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] {
            // Runs until accept fails, which is how the destructor ends the thread. A connection
            // is counted and closed without being read.
            for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0;) {
                ++connections_;
                ::close(c);
            }
        });
    }
    // The order matters: shutdown makes the blocked accept return, join waits for the thread to
    // leave its loop, and only then is the descriptor closed, so the thread cannot use a number
    // that has been given to something else.
    ~Listener() {
        ::shutdown(fd_, SHUT_RDWR);
        acceptor_.join();
        ::close(fd_);
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int connections() const { return connections_; }

private:
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the acceptor thread adds to it while the test thread reads it.
    std::atomic<int> connections_{0};
    std::thread acceptor_;
};

TEST(PropertyListTest, NothingOutsideTheDocumentIsFetched) {
    testing_support::TempDir dir;
    const std::string secretFile = (dir.path() / "secret.txt").string();
    const std::string dtdFile = (dir.path() / "evil.dtd").string();
    // Both files are written and closed before any document is read, so the text would be there to
    // find if the reader followed the references.
    std::ofstream(secretFile) << "TOP-SECRET";
    std::ofstream(dtdFile) << "<!ENTITY leak \"TOP-SECRET\">";
    Listener server;

    // Four ways to bring in outside content: an entity naming a file, a DTD file that declares the
    // entity, a parameter entity fetched from the server, and a general entity fetched from it.
    const std::string documents[] = {
        "<!DOCTYPE plist [<!ENTITY leak SYSTEM \"file://" + secretFile +
            "\">]>"
            "<plist version=\"1.0\"><string>&leak;</string></plist>",
        "<!DOCTYPE plist SYSTEM \"file://" + dtdFile +
            "\"><plist version=\"1.0\"><string>&leak;</string></plist>",
        "<!DOCTYPE plist [<!ENTITY % remote SYSTEM \"" + server.url("/pe") +
            "\"> %remote;]>"
            "<plist version=\"1.0\"><string>&leak;</string></plist>",
        "<!DOCTYPE plist [<!ENTITY leak SYSTEM \"" + server.url("/entity") +
            "\">]>"
            "<plist version=\"1.0\"><string>&leak;</string></plist>",
    };
    for (const auto& doc : documents) {
        const auto value = PropertyList::read(doc);
        // The reader may refuse the document or leave the entity out; either is accepted as long
        // as the file's text does not appear in the value.
        EXPECT_TRUE(!value || value->description().find("TOP-SECRET") == std::string::npos) << doc;
    }

    // The usual DOCTYPE naming a remote DTD is not fetched, and the document reads.
    const auto value = PropertyList::read("<!DOCTYPE plist SYSTEM \"" + server.url("/plist.dtd") +
                                          "\"><plist version=\"1.0\"><string>ok</string></plist>");
    EXPECT_EQ(value, Value("ok"));
    EXPECT_EQ(server.connections(), 0);
}

}  // namespace
