/*
 * Checks the rule for a name that may stand for one entry in a folder, and its two users: join()
 * puts such a name behind a folder, and ofAddress() takes one out of a URL. Both give nothing when
 * the rule refuses the name.
 */
#include "Classes/ShareFunction/PlainName.h"

#include <gtest/gtest.h>

namespace {

// Two dots in a row are refused anywhere, even in "x..png", while one leading dot is fine. The
// name with a zero byte gets an explicit length, or it would end at "a".
TEST(PlainName, NamesOneEntryInsideAFolder) {
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {
        {"ok.png", true},
        {"page_1001.json", true},
        {"(null)", true},
        {"a%b.json", true},
        {"茶.png", true},
        {".hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"x..png", false},
        {"../x.png", false},
        {"a/b", false},
        {"/etc/x", false},
        {"a\\b", false},
        {"x/../../../pwn", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainName::isPlain(c.name), c.plain) << c.name;
        auto path = PlainName::join("/res", c.name);
        EXPECT_EQ(path.has_value(), c.plain) << c.name;
        if (path) {
            EXPECT_EQ(*path, "/res/" + c.name);
        }
    }
}

// Query and fragment are cut before the last slash is sought; otherwise "a.json?next=/x/y.json"
// would give "y.json". Decoding comes next and the rule last, so "a%2fb.json" is refused for the
// slash it decodes to. Decoding runs once ("a%25b" becomes "a%b"), and an incomplete escape stays
// as written.
TEST(PlainName, OfAnAddressIsItsLastPathPieceDecodedWithoutQueryOrFragment) {
    struct Case {
        const char* url;
        std::optional<std::string> name;
    } cases[] = {
        {"http://h/app/clientBase.json", "clientBase.json"},
        {"http://h/app/clientBase.json?v=2", "clientBase.json"},
        {"http://h/app/clientBase.json#top", "clientBase.json"},
        {"http://h/app/a.json?next=/x/y.json", "a.json"},
        {"http://h/app/%E8%8C%B6%20a.png", "茶 a.png"},
        {"http://h/app/a%25b.json", "a%b.json"},
        {"http://h/app/a%2", "a%2"},
        {"relative/page.json", "page.json"},
        {"http://h", std::nullopt},
        {"http://h?x=/a.json", std::nullopt},
        {"http://h/app/", std::nullopt},
        {"http://h/app/?v=2", std::nullopt},
        {"http://h/app/..", std::nullopt},
        {"http://h/app/%2e%2E", std::nullopt},
        {"http://h/app/%2E", std::nullopt},
        {"http://h/app/..%2Fpage_1.json", std::nullopt},
        {"http://h/app/a%2fb.json", std::nullopt},
        {"http://h/app/a%5Cb.json", std::nullopt},
        {"http://h/app/a%00b.json", std::nullopt},
        {"no-slash-at-all", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainName::ofAddress(c.url), c.name) << c.url;
}

}  // namespace
