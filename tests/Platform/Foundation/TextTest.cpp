/*
 * Checks the text helpers and the URL parser against fixed inputs and expected results: trimming,
 * splitting, replacing, taking a URL apart and percent encoding in both directions. The tests
 * share no state and need no set-up. Loops over tables print the input that failed.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Url.h"

namespace {

TEST(TextTest, TrimSplitAndReplace) {
    struct TrimCase {
        const char* text;
        const char* trimmed;
    } trims[] = {
        {"  user \t\r\n", "user"},
        {"\xE3\x80\x80张 三\xC2\xA0", "张 三"},  // ideographic and no-break spaces
        {" \n\t ", ""},
        {"", ""},
        {"a  b", "a  b"},
    };
    for (const auto& c : trims) EXPECT_EQ(ns::trim(c.text), c.trimmed) << c.text;

    using Pieces = std::vector<std::string>;
    // The number of pieces is the number of separators plus one, empty pieces included: three
    // commas give four pieces, and an empty text gives one empty piece.
    EXPECT_EQ(ns::split("1,2,,3", ","), (Pieces{"1", "2", "", "3"}));
    EXPECT_EQ(ns::split(",a,", ","), (Pieces{"", "a", ""}));
    EXPECT_EQ(ns::split("", ","), (Pieces{""}));
    EXPECT_EQ(ns::split("a<br>b", "<br>"), (Pieces{"a", "b"}));

    EXPECT_EQ(ns::replaceAll("a\r\nb\r\n", "\r\n", ""), "ab");
    EXPECT_EQ(ns::replaceAll("aaa", "aa", "a"), "aa") << "left to right, no rescan";
    // An empty pattern matches nowhere, so the text comes back unchanged instead of looping.
    EXPECT_EQ(ns::replaceAll("abc", "", "x"), "abc");
}

TEST(TextTest, UrlParts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;  // -1: none
        const char* path;
        const char* query;
    } cases[] = {
        {"http://user:pw@127.0.0.1:8080/services/member.ws?wsdl=1&a=b#top", "http", "127.0.0.1", 8080,
         "/services/member.ws", "wsdl=1&a=b"},
        {"alipay://safepay/?{\"memo\":\"x\"}", "alipay", "safepay", -1, "/", "{\"memo\":\"x\"}"},
        {"wx123456://", "wx123456", "", -1, "", ""},
        {"tel://10086", "tel", "10086", -1, "", ""},
        {"tel:10086", "tel", "", -1, "10086", ""},
        {"https://[::1]:443/a", "https", "::1", 443, "/a", ""},
        {"/local/file.png?x", "", "", -1, "/local/file.png", "x"},
        {"host.com:99999/x", "host.com", "", -1, "99999/x", ""},
    };
    for (const auto& c : cases) {
        const auto url = ns::Url::parse(c.text);
        EXPECT_EQ(url.scheme, c.scheme) << c.text;
        EXPECT_EQ(url.host, c.host) << c.text;
        EXPECT_EQ(url.port.value_or(-1), c.port) << c.text;
        EXPECT_EQ(url.path, c.path) << c.text;
        EXPECT_EQ(url.query, c.query) << c.text;
    }
}

TEST(TextTest, PercentEncoding) {
    const std::string headFace = "http://h.com/图 片/a%b.png?x=1&y=<2>";
    const std::string encoded = ns::percentEncode(headFace);
    // The characters that give a URL its structure stay as they are, while a literal percent sign
    // becomes %25. That is what lets decoding return the exact input.
    EXPECT_EQ(encoded, "http://h.com/%E5%9B%BE%20%E7%89%87/a%25b.png?x=1&y=%3C2%3E");
    EXPECT_EQ(ns::percentDecode(encoded), headFace);
    // The first four have broken escapes. %FF is a complete escape, but its byte cannot occur in
    // UTF-8 and is refused as well.
    const char* malformed[] = {"%", "%4", "%G1", "a%zz", "%FF"};
    for (const char* text : malformed) EXPECT_FALSE(ns::percentDecode(text)) << text;
    // Lower-case hex digits are accepted, and a plus sign stays a plus sign, not a space.
    EXPECT_EQ(ns::percentDecode("%e4%b8%ad+"), "中+");
}

}  // namespace
