/*
 * Checks two Base64 codecs and two text digests against known values. Both codecs share one table
 * of vectors and must agree on well-formed text; the tests after it show where they differ on
 * irregular input. The digest test also compares the two digest forms with each other, letter by
 * letter.
 */
#include <map>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/DataBase64.h"
#include "Classes/ShareFunction/DeviceHardware.h"
#include "Classes/ShareFunction/ZRBase64.h"

namespace {

std::vector<uint8_t> bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// RFC 4648 test vectors.
const std::pair<const char*, const char*> kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(ZRBase64Test, EncodesAndDecodesKnownVectors) {
    for (auto [plain, encoded] : kVectors) {
        EXPECT_EQ(ZRBase64::encode(bytes(plain)), encoded) << plain;
        auto back = ZRBase64::decode(encoded);
        ASSERT_TRUE(back.has_value()) << encoded;
        EXPECT_EQ(*back, bytes(plain)) << encoded;
        EXPECT_EQ(DataBase64::base64Encoding(bytes(plain)), encoded);
        EXPECT_EQ(DataBase64::dataWithBase64EncodedString(encoded), bytes(plain));
    }
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    std::string text = ZRBase64::encode(all.data(), all.size());
    // 256 bytes are 85 groups of three and one byte over. The last full group, FC FD FE, gives
    // "/P3+", and the single FF gives "/w==".
    EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");
    EXPECT_EQ(ZRBase64::decode(text.data(), text.size()), all);
}

TEST(ZRBase64Test, DecodeRefusesOrToleratesAsSpecified) {
    // A null pointer gives no value, whereas empty text decodes to an empty vector.
    EXPECT_FALSE(ZRBase64::decode(nullptr, 0).has_value());
    EXPECT_FALSE(ZRBase64::decode("Zm9").has_value());       // not a multiple of four
    EXPECT_FALSE(ZRBase64::decode("Zm9vYé==").has_value());  // not ASCII
    // Characters outside the alphabet count as 0.
    EXPECT_EQ(ZRBase64::decode("Zm9*"), (std::vector<uint8_t>{'f', 'o', 0x40}));
    // Every trailing "=" goes; three bytes per four remaining characters, rounded down.
    EXPECT_EQ(ZRBase64::decode("Zg======"), bytes("f"));
}

TEST(DataBase64Test, LineLengthAndLenientDecoding) {
    std::vector<uint8_t> data = bytes("foobarfoobar");  // 16 characters
    EXPECT_EQ(DataBase64::base64EncodingWithLineLength(data, 8), "Zm9vYmFy\nZm9vYmFy\n");
    // Lines break only after a whole group of four, so a length of 6 acts like 8. A line that is
    // filled gets its newline even at the end, while the short last line below gets none.
    EXPECT_EQ(DataBase64::base64EncodingWithLineLength(data, 6), "Zm9vYmFy\nZm9vYmFy\n");
    EXPECT_EQ(DataBase64::base64EncodingWithLineLength(data, 12), "Zm9vYmFyZm9v\nYmFy");
    // Characters outside the alphabet are skipped here and take no place in a group, unlike in
    // ZRBase64. Decoding stops at the first "=", so the second group below is dropped.
    EXPECT_EQ(DataBase64::dataWithBase64EncodedString("Zm9v\nYm!Fy"), bytes("foobar"));
    EXPECT_EQ(DataBase64::dataWithBase64EncodedString("Zm8=Zm9v"), bytes("fo"));
}

TEST(DigestTest, Md5KnownVectorsStopAtNul) {
    EXPECT_EQ(DeviceHardware::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DeviceHardware::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(DeviceHardware::md5("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(DeviceHardware::md5(std::string_view("abc\0def", 7)), DeviceHardware::md5("abc"));
    EXPECT_EQ(DeviceHardware::md5("中文"), "a7bac2239fcdcb3a067903d8077c4a07");

    // The same digest in the client's own alphabet: a letter-for-letter substitution of the hex text.
    std::string hex = DeviceHardware::md5("abc"), own = DeviceHardware::md5CG("abc");
    ASSERT_EQ(own.size(), 32u);
    std::map<char, char> forward, backward;
    for (size_t i = 0; i < hex.size(); ++i) {
        // emplace keeps an entry that is already there, so a later pair that disagrees with the
        // first one fails. Checking both directions makes the mapping one to one.
        EXPECT_EQ(forward.emplace(hex[i], own[i]).first->second, own[i]);
        EXPECT_EQ(backward.emplace(own[i], hex[i]).first->second, hex[i]);
    }
    // Unchanged text would also pass the mapping checks, so it is ruled out separately.
    EXPECT_NE(own, hex);
}

}  // namespace
