#include "Classes/Config/ConfigValue.h"

#include <gtest/gtest.h>

using ns::Value;

namespace {

Value object(ns::Dictionary d) {
    return Value(std::move(d));
}

TEST(ConfigValue, TextFollowsTheFormatRule) {
    Value o = object({{"s", "abc"},
                      {"int", 320},
                      {"frac", Value(ns::Decimal::fromDouble(0.5))},
                      {"t", true},
                      {"f", false},
                      {"n", Value::null()},
                      {"empty", ""}});
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {{"s", "abc"}, {"int", "320"}, {"frac", "0.5"}, {"t", "1"},
                 {"f", "0"},   {"n", ""},      {"empty", ""},   {"absent", "(null)"}};
    for (const auto& c : cases) EXPECT_EQ(ConfigValue::text(o, c.key), c.text) << c.key;
    // Not a dictionary: every key is missing.
    EXPECT_EQ(ConfigValue::text(Value("x"), "s"), "(null)");
    EXPECT_EQ(ConfigValue::text(Value(), "s"), "(null)");
}

TEST(ConfigValue, LinkPageIdFallsBackOnlyWhenTheFirstKeyIsAbsent) {
    struct Case {
        Value object;
        const char* id;
    } cases[] = {
        {object({{"nPageid", "7"}}), "7"},
        {object({{"nPageId", "5"}, {"nPageid", "7"}}), "5"},
        {object({{"nPageId", Value::null()}, {"nPageid", "7"}}), ""},
        {object({{"nPageId", ""}, {"nPageid", "7"}}), ""},
        {object({{"nPageId", 12}}), "12"},
        {object({{"other", "1"}}), "(null)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfigValue::linkPageId(c.object), c.id) << c.object.description();

    Value bar = object({{"nLeftPageid", "4"}, {"nRightPageId", "9"}, {"nRightPageid", "3"}});
    EXPECT_EQ(ConfigValue::linkPageId(bar, "nLeftPageId", "nLeftPageid"), "4");
    EXPECT_EQ(ConfigValue::linkPageId(bar, "nRightPageId", "nRightPageid"), "9");
}

TEST(ConfigValue, ResourceNamesStayInsideTheDirectory) {
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        {"ok.png", true},
        {"page_1001.json", true},
        {"(null)", true},
        {"..", false},
        {"../x.png", false},
        {"a/b", false},
        {"/etc/x", false},
        {"a\\b", false},
        {"x..png", false},
        {"", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigValue::isSafeResourceName(c.name), c.safe) << c.name;
        auto path = ConfigValue::resourcePath("/res", c.name);
        EXPECT_EQ(path.has_value(), c.safe) << c.name;
        if (path) {
            EXPECT_EQ(*path, "/res/" + c.name);
        }
    }
}

TEST(ConfigValue, MediaValuesAreFilesOrWebAddresses) {
    using Kind = ConfigValue::Media::Kind;
    struct Case {
        const char* value;
        Kind kind;
        const char* location;
    } cases[] = {
        {"logo.png", Kind::File, "/res/logo.png"},
        {"www.example.com/a.mp3", Kind::Web, "http://www.example.com/a.mp3"},
        {"http://example.com/a.png", Kind::Web, "http://example.com/a.png"},
        {"https://example.com/a.png", Kind::Web, "https://example.com/a.png"},
        {"HTTPS://example.com/a.png", Kind::Web, "HTTPS://example.com/a.png"},
        {"rtsp://example.com/v", Kind::Web, "rtsp://example.com/v"},
        {"example.com/x?u=https://y", Kind::Web, "http://example.com/x?u=https://y"},
        {"1a://x/y", Kind::Web, "http://1a://x/y"},
        {"..", Kind::None, ""},
        {"", Kind::None, ""},
    };
    for (const auto& c : cases) {
        auto m = ConfigValue::media(c.value, "/res");
        EXPECT_EQ(m.kind, c.kind) << c.value;
        EXPECT_EQ(m.location, c.location) << c.value;
    }
}

}  // namespace
