/*
 * Checks the three value rules that turn raw config values into something usable: formatting as
 * text, choosing a linked page id between two key spellings, and sorting media values into files
 * and web addresses. The tests are tables of inputs and expected results and touch no files. What
 * they share is the distinction between an absent key, which gives "(null)", and a present null or
 * empty value, which gives "".
 */
#include "Classes/Config/ConfigValue.h"

#include <gtest/gtest.h>

using ns::Value;

namespace {

// Lets the tables below write a dictionary as a plain braced list.
Value object(ns::Dictionary d) {
    return Value(std::move(d));
}

TEST(ConfigValue, TextFollowsTheFormatRule) {
    // Holds one value of each kind the text rule tells apart; "absent" is left out on purpose, so
    // that its lookup shows the missing case.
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

// The fallback depends on presence and not on content: a null or empty "nPageId" still wins over
// "nPageid" 7 and gives "".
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

    // The same rule with the key pair passed in. On the left only the second spelling exists, so
    // "4" is used; on the right both exist and the first gives "9".
    Value bar = object({{"nLeftPageid", "4"}, {"nRightPageId", "9"}, {"nRightPageid", "3"}});
    EXPECT_EQ(ConfigValue::linkPageId(bar, "nLeftPageId", "nLeftPageid"), "4");
    EXPECT_EQ(ConfigValue::linkPageId(bar, "nRightPageId", "nRightPageid"), "9");
}

TEST(ConfigValue, MediaValuesAreFilesOrWebAddressesAndPicturesOnlyFilesOrHttp) {
    using Kind = ConfigValue::Media::Kind;
    // One value with its expected reading as media. For the rows where picture is false, the
    // picture reading is expected to be Kind::None with an empty location.
    struct Case {
        const char* value;
        Kind kind;
        const char* location;
        bool picture;  // a picture value points at the same place; otherwise at nothing
    } cases[] = {
        {"logo.png", Kind::File, "/res/logo.png", true},
        {"www.example.com/a.mp3", Kind::Web, "http://www.example.com/a.mp3", true},
        {"http://example.com/a.png", Kind::Web, "http://example.com/a.png", true},
        {"https://example.com/a.png", Kind::Web, "https://example.com/a.png", true},
        {"HTTPS://example.com/a.png", Kind::Web, "HTTPS://example.com/a.png", true},
        {"rtsp://example.com/v", Kind::Web, "rtsp://example.com/v", false},
        {"file:///etc/passwd", Kind::Web, "file:///etc/passwd", false},
        {"FILE:///dev/zero", Kind::Web, "FILE:///dev/zero", false},
        {"ftp://example.com/a.png", Kind::Web, "ftp://example.com/a.png", false},
        {"example.com/x?u=https://y", Kind::Web, "http://example.com/x?u=https://y", true},
        {"1a://x/y", Kind::Web, "http://1a://x/y", true},
        {"..", Kind::None, "", true},
        {"", Kind::None, "", true},
    };
    for (const auto& c : cases) {
        auto m = ConfigValue::media(c.value, "/res");
        EXPECT_EQ(m.kind, c.kind) << c.value;
        EXPECT_EQ(m.location, c.location) << c.value;
        auto picture = ConfigValue::picture(c.value, "/res");
        EXPECT_EQ(picture.kind, c.picture ? c.kind : Kind::None) << c.value;
        EXPECT_EQ(picture.location, c.picture ? c.location : "") << c.value;
    }
}

}  // namespace
