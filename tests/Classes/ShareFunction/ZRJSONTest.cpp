/*
 * Checks a JSON reader and writer: which texts and values they accept, what they make of them, and
 * the exact error each refusal gives. Small helpers read or write a fragment and report a failure
 * on the spot, so the tests can compare plain values; failures are tested through chainOf(), which
 * flattens an error and its causes into a list. Most input stands in tables of cases, while
 * nesting depth, container capacity and very wide objects have tests of their own. Several tests
 * write a value and read it back, which ties the two halves together.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/ZRJSON.h"
#include "tests/support/TestSupport.h"

using namespace std::literals;
using ns::Value;

namespace {

// The chain of an error, outermost first, as (code, description) pairs.
std::vector<std::pair<int, std::string>> chainOf(const ZRJSONError& error) {
    // The error itself comes first and its causes follow in order, so back() is the place where
    // reading really failed.
    std::vector<std::pair<int, std::string>> chain{{error.code(), error.localizedDescription()}};
    for (auto cause = error.underlyingError(); cause; cause = cause->underlyingError())
        chain.emplace_back(cause->code(), cause->localizedDescription());
    return chain;
}

// A failure is recorded but does not stop the test: the caller gets an unset Value, and its own
// comparison then fails as well.
Value read(std::string_view text) {
    ZRJSONError error;
    auto value = ZRJSON().fragmentWithString(text, &error);
    EXPECT_TRUE(value) << text << ": " << error.localizedDescription();
    return value ? *value : Value();
}

// Fragments may be scalars, so this takes values that stringWithObject() refuses. A failed write
// is recorded and gives the empty string.
std::string write(const Value& value) {
    ZRJSONError error;
    auto text = ZRJSON().stringWithFragment(value, &error);
    EXPECT_TRUE(text) << error.localizedDescription();
    return text.value_or("");
}

// nested(3) is "[[[]]]", so the argument is the number of arrays that are open at the deepest
// point.
std::string nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string fileText(const std::string& relative) {
    std::ifstream in(testing_support::fixture(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ReadFailure {
    // A view with its own length, so that a case written with the sv suffix can hold a NUL byte; a
    // plain literal would end there.
    std::string_view input;
    bool fragment;  // read with fragmentWithString, else objectWithString
    // Outermost error first, as chainOf() gives it.
    std::vector<std::pair<int, std::string>> chain;
};

TEST(ZRJSONTest, ReadFailuresGiveTheirCodeAndTextWithTheirCauses) {
    // Near neighbours differ on purpose. "[" alone ends while parsing the array, but after "[ " a
    // value is expected and its failure becomes the cause. "[1 @]" fails on the '@' rather than on
    // a missing comma, as commas are optional. "123e999999999" is 1.23e1000000001 and
    // "-0.01e-999999999" is -1e-1000000001, both out of range, although an exponent of 999999999
    // on a single digit is accepted further down.
    const ReadFailure cases[] = {
        {"", true, {{11, "Unexpected end of string"}}},
        {" \t\r\n\v\f", true, {{11, "Unexpected end of string"}}},
        {"\"text\"", false, {{4, "Valid fragment, but not JSON"}}},
        {"12", false, {{4, "Valid fragment, but not JSON"}}},
        {"{} x", false, {{10, "Garbage after JSON"}}},
        {"{}\xC2\xA0", false, {{10, "Garbage after JSON"}}},
        {"truex", true, {{10, "Garbage after JSON"}}},
        {"+1", true, {{2, "Leading + disallowed in number"}}},
        {"01", true, {{2, "Leading 0 disallowed in number"}}},
        {"-01", true, {{2, "Leading 0 disallowed in number"}}},
        {"-", true, {{2, "No digits after initial minus"}}},
        {"-x", true, {{2, "No digits after initial minus"}}},
        {"1.", true, {{2, "No digits after decimal point"}}},
        {"1e+", true, {{2, "No digits after exponent"}}},
        {"2E", true, {{2, "No digits after exponent"}}},
        {"1e99999999999", true, {{2, "Failed creating decimal instance"}}},
        {"123e999999999", true, {{2, "Failed creating decimal instance"}}},
        {"-0.01e-999999999", true, {{2, "Failed creating decimal instance"}}},
        {".5", true, {{3, "Unrecognised leading character"}}},
        {"@", true, {{3, "Unrecognised leading character"}}},
        {"tru", true, {{3, "Expected 'true'"}}},
        {"falsy", true, {{3, "Expected 'false'"}}},
        {"nul", true, {{3, "Expected 'null'"}}},
        {"[1 @]", false, {{3, "Expected value while parsing array"}, {3, "Unrecognised leading character"}}},
        {"[ ", false, {{3, "Expected value while parsing array"}, {11, "Unexpected end of string"}}},
        {"{1:2}", false, {{3, "Object key string expected"}}},
        {"{\"a\\x\":1}", false, {{3, "Object key string expected"}, {8, "Illegal escape sequence '0x78'"}}},
        {"{\"a\" 1}", false, {{3, "Expected ':' separating key and value"}}},
        {"{\"a\"", false, {{3, "Expected ':' separating key and value"}}},
        {"{\"a\":}", false, {{3, "Object value expected for key: a"}, {3, "Unrecognised leading character"}}},
        {"{\"键\":", false, {{3, "Object value expected for key: 键"}, {11, "Unexpected end of string"}}},
        {"\"abc", true, {{5, "Unescaped control character '0x0'"}}},
        {"\"a\tb\"", true, {{5, "Unescaped control character '0x9'"}}},
        {"\"a\x1F\"", true, {{5, "Unescaped control character '0x1f'"}}},
        {"\"ab\0cd\""sv, true, {{5, "Unescaped control character '0x0'"}}},
        {"\"\\x\"", true, {{8, "Illegal escape sequence '0x78'"}}},
        {"\"\\u12G4\"", true, {{6, "Broken unicode character"}, {6, "Missing hex quad"}}},
        {"\"\\u12", true, {{6, "Broken unicode character"}, {6, "Missing hex quad"}}},
        {"\"\\uDC00\"",
         true,
         {{6, "Broken unicode character"}, {6, "Invalid high character in surrogate pair"}}},
        {"\"\\uDFFF\"",
         true,
         {{6, "Broken unicode character"}, {6, "Invalid high character in surrogate pair"}}},
        {"\"\\uD83Dx\"",
         true,
         {{6, "Broken unicode character"}, {6, "Missing low character in surrogate pair"}}},
        {"\"\\uD83D\\u12\"",
         true,
         {{6, "Broken unicode character"}, {6, "Missing low character in surrogate pair"}}},
        {"\"\\uD83D\\u0041\"", true, {{6, "Broken unicode character"}, {6, "Invalid low surrogate char"}}},
        {"\"\\uDBFF\\uE000\"", true, {{6, "Broken unicode character"}, {6, "Invalid low surrogate char"}}},
        {"[1,]", false, {{9, "Trailing comma disallowed in array"}}},
        {"[1, \n]", false, {{9, "Trailing comma disallowed in array"}}},
        {"{\"a\":1,}", false, {{9, "Trailing comma disallowed in object"}}},
        {"[", false, {{11, "End of input while parsing array"}}},
        {"[1,", false, {{11, "End of input while parsing array"}}},
        {"[1,\0 2]"sv, false, {{11, "End of input while parsing array"}}},
        {"{", false, {{11, "End of input while parsing object"}}},
        {"{\"a\":1 ", false, {{11, "End of input while parsing object"}}},
        {"\"ab\\", true, {{11, "Unexpected EOF while parsing string"}}},
        {"{\"\\u0041\":}",
         false,
         {{3, "Object value expected for key: A"}, {3, "Unrecognised leading character"}}},
        {"{\"k\\u00e9\":[1,}",
         false,
         {{3, "Object value expected for key: k\u00e9"},
          {3, "Expected value while parsing array"},
          {3, "Unrecognised leading character"}}},
        {"{\"list\":[1,{\"k\":\"\\q\"}]}",
         false,
         {{3, "Object value expected for key: list"},
          {3, "Expected value while parsing array"},
          {3, "Object value expected for key: k"},
          {8, "Illegal escape sequence '0x71'"}}},
    };
    for (const auto& c : cases) {
        // A new reader and a new error for every case, so nothing carries over from the failure
        // before.
        ZRJSON json;
        ZRJSONError error;
        auto value =
            c.fragment ? json.fragmentWithString(c.input, &error) : json.objectWithString(c.input, &error);
        EXPECT_FALSE(value) << c.input;
        EXPECT_EQ(error.domain(), "ZRJSONErrorDomain") << c.input;
        EXPECT_EQ(chainOf(error), c.chain) << c.input;
        // The error pointer is optional; without it the same input must still be refused.
        EXPECT_FALSE(c.fragment ? json.fragmentWithString(c.input) : json.objectWithString(c.input))
            << c.input << " (no error asked for)";
    }

    ZRJSONError error;
    // An absent input has its own code, 12, apart from the 11 that an empty text gives.
    EXPECT_FALSE(ZRJSON().objectWithString(std::nullopt, &error));
    EXPECT_EQ(chainOf(error), (std::vector<std::pair<int, std::string>>{{12, "Input was 'nil'"}}));
}

TEST(ZRJSONTest, ReadsEveryKindOfValue) {
    ZRJSONError error;
    // Vertical tab and form feed count as blanks here, although the JSON standard does not list
    // them. A no-break space does not, as the "Garbage after JSON" case above shows.
    auto value = ZRJSON().objectWithString(
        " {\"s\":\"文本 é\", \"t\":true, \"f\":false, \"n\":3, \"a\":[\"x\", {\"k\":[]}], "
        "\"o\":{}}\v\f\r\n\t",
        &error);
    ASSERT_TRUE(value) << error.localizedDescription();
    const Value expected = ns::Dictionary{
        {"s", "文本 é"},
        {"t", true},
        {"f", false},
        {"n", 3},
        {"a", ns::Array{"x", ns::Dictionary{{"k", ns::Array{}}}}},
        {"o", ns::Dictionary{}},
    };
    EXPECT_EQ(*value, expected);
    // Numbers and booleans must stay distinct kinds, so that a 3 is not taken for true.
    EXPECT_TRUE((*value)["n"].isNumber());
    EXPECT_TRUE((*value)["t"].isBoolean());

    // Scalars at the top level through the fragment reader; the text ends at its first NUL byte.
    EXPECT_EQ(read("\"null\""), Value("null"));
    EXPECT_TRUE(read(" null ").isNull());
    EXPECT_EQ(read("false"), Value(false));
    // The bytes after the NUL would be garbage after JSON, but reading has stopped before them.
    EXPECT_EQ(read("{\"a\":1}\0garbage"sv), (Value(ns::Dictionary{{"a", 1}})));
    EXPECT_EQ(read("\"\\\"\\\\\\/\\b\\f\\n\\r\\t\""), Value("\"\\/\b\f\n\r\t"));
}

TEST(ZRJSONTest, NullMembersOfObjectsBecomeTheEmptyTextButArrayElementsStay) {
    // Inside an object, a null and the texts "null" and "<null>" all become the empty text. The
    // match is exact: "NULL" and " null" are kept. Array elements are left alone, but an object
    // inside an array follows the rule for its own members, as "i" does.
    const Value value = read(
        "{\"a\":null, \"b\":\"null\", \"c\":\"<null>\", \"d\":[null, \"null\", \"<null>\"], \"e\":\"NULL\","
        " \"f\":{\"g\":null, \"h\":[{\"i\":\"<null>\"}]}, \"j\":0, \"k\":false, \"l\":\" null\", "
        "\"m\":\"\\u006eull\"}");
    EXPECT_EQ(value["a"], Value(""));
    EXPECT_EQ(value["b"], Value(""));
    EXPECT_EQ(value["c"], Value(""));
    EXPECT_EQ(value["d"], (Value(ns::Array{Value::null(), "null", "<null>"})));
    EXPECT_EQ(value["e"], Value("NULL"));
    EXPECT_EQ(value["f"]["g"], Value(""));
    EXPECT_EQ(value["f"]["h"][0]["i"], Value(""));
    EXPECT_EQ(value["j"], Value(0));
    EXPECT_EQ(value["k"], Value(false));
    EXPECT_EQ(value["l"], Value(" null"));
    EXPECT_EQ(value["m"], Value("")) << "the rule looks at the decoded text";

    EXPECT_EQ(read("[null, \"null\"]"), (Value(ns::Array{Value::null(), "null"})));
}

TEST(ZRJSONTest, CommasBetweenMembersAreOptionalAndRepeatedKeysKeepTheLastValue) {
    // A blank is enough to part two elements, and "[[] {} \"x\"]" shows the same for containers. A
    // comma before the closing bracket is still refused, as the failure table has it.
    EXPECT_EQ(read("[1 2\n3]"), (Value(ns::Array{1, 2, 3})));
    EXPECT_EQ(read("{\"a\":1 \"b\":2}"), (Value(ns::Dictionary{{"a", 1}, {"b", 2}})));
    EXPECT_EQ(read("[[] {} \"x\"]"), (Value(ns::Array{ns::Array{}, ns::Dictionary{}, "x"})));
    const Value repeated = read("{\"a\":1,\"b\":2,\"a\":3}");
    // The repeated "a" replaces the earlier value instead of adding a third member.
    EXPECT_EQ(repeated.count(), 2u);
    EXPECT_EQ(repeated["a"], Value(3));
}

TEST(ZRJSONTest, NestingIsLimitedToMaxDepth) {
    ZRJSON json;
    EXPECT_EQ(json.maxDepth(), 512u);
    ZRJSONError error;
    EXPECT_TRUE(json.objectWithString(nested(512), &error)) << error.localizedDescription();

    // The limit is inclusive: 512 open containers are read and the 513th is refused.
    ASSERT_FALSE(json.objectWithString(nested(513), &error));
    const auto chain = chainOf(error);
    // The 512 arrays that were open each wrap the error once, and the refusal itself is the last
    // entry: 512 + 1 = 513. Index 511 is therefore the innermost wrapper.
    ASSERT_EQ(chain.size(), 513u);
    EXPECT_EQ(chain.front(), (std::pair<int, std::string>{3, "Expected value while parsing array"}));
    EXPECT_EQ(chain[511], chain.front());
    EXPECT_EQ(chain.back(), (std::pair<int, std::string>{7, "Nested too deep"}));

    // The same instance reads again after a failure deep inside: the depth starts afresh.
    EXPECT_TRUE(json.objectWithString(nested(512)));
    // Objects count towards the depth as arrays do: the array, the object and 510 more make 512,
    // and with 511 more it is 513.
    EXPECT_TRUE(json.objectWithString("[{\"a\":" + nested(510) + "}]"));
    EXPECT_FALSE(json.objectWithString("[{\"a\":" + nested(511) + "}]"));

    json.setMaxDepth(2);
    // Two levels, just within the limit; the array inside the object on the next line would be the
    // third.
    EXPECT_TRUE(json.objectWithString("[{}]"));
    EXPECT_FALSE(json.objectWithString("[{\"a\":[]}]", &error));
    EXPECT_EQ(chainOf(error).back(), (std::pair<int, std::string>{7, "Nested too deep"}));
    // Zero means no limit, not a limit that refuses everything.
    json.setMaxDepth(0);
    EXPECT_TRUE(json.objectWithString(nested(2000)));
}

TEST(ZRJSONTest, WithoutADepthLimitDeepInputReadsAndFailsWithoutRecursing) {
    // Deep enough that one call frame per level could exhaust the stack, whether in reading, in
    // releasing the value or in walking it. The checks below use loops for the same reason.
    constexpr size_t kDepth = 100'000;
    ZRJSON json;
    json.setMaxDepth(0);
    ZRJSONError error;

    auto arrays = json.objectWithString(nested(kDepth), &error);
    ASSERT_TRUE(arrays) << error.localizedDescription();
    size_t depth = 1;
    // Starts at 1 for the outermost array and goes down while there is exactly one element; the
    // innermost array is empty and ends the loop.
    for (const Value* inner = &*arrays; inner->count() == 1; inner = &(*inner)[0]) ++depth;
    EXPECT_EQ(depth, kDepth);

    std::string objects;
    for (size_t i = 0; i < kDepth; ++i) objects += "{\"k\":";
    objects += "null" + std::string(kDepth, '}');
    auto dictionaries = json.objectWithString(objects, &error);
    ASSERT_TRUE(dictionaries) << error.localizedDescription();
    const Value* innermost = &*dictionaries;
    // Starts at 1 because the outermost object is already in hand, so kDepth - 1 steps lead to the
    // innermost one. Its null member has become the empty text.
    for (size_t i = 1; i < kDepth; ++i) innermost = &(*innermost)["k"];
    EXPECT_EQ((*innermost)["k"], Value(""));

    // A failure at the bottom is wrapped by every container above it; the same error object
    // then takes a second such failure.
    for (int round = 0; round < 2; ++round) {
        // None of the arrays is closed, so the innermost meets the end of the input and the kDepth
        // - 1 above it add a wrapper each. That makes kDepth links. The second round replaces an
        // error that already holds such a chain.
        ASSERT_FALSE(json.objectWithString(std::string(kDepth, '['), &error));
        size_t links = 1;
        for (auto cause = error.underlyingError(); cause; cause = cause->underlyingError()) {
            ++links;
            if (!cause->underlyingError()) {
                EXPECT_EQ(cause->localizedDescription(), "End of input while parsing array");
            }
        }
        EXPECT_EQ(links, kDepth);
        EXPECT_EQ(error.localizedDescription(), "Expected value while parsing array");
    }

    json.setMaxDepth(512);
    // With the limit back, the same depth is refused with the usual code, however much input
    // follows.
    ASSERT_FALSE(json.objectWithString(nested(kDepth), &error));
    EXPECT_EQ(chainOf(error).back(), (std::pair<int, std::string>{7, "Nested too deep"}));
}

TEST(ZRJSONTest, ContainersAreMadeWithExactlyTheRoomTheyNeed) {
    // In the last text the opening bracket, the quotation mark and 61 letters fill offsets 0 to
    // 62. The backslash is then at 63 and the quotation mark it escapes at 64, in the next block;
    // a reader that forgot the backslash there would end the string too early. The second text
    // repeats the key "a", so three members are written but room for two must remain.
    for (const std::string& text :
         {fileText("json/page_10086.json"),
          std::string("[[], {}, [1], {\"a\":1}, [1,2,3,4,5,6,7,8,9], {\"a\":{}, \"b\":[[]], \"a\":[{}]}]"),
          // Brackets, commas and escaped quotation marks inside strings, escapes across the reader's
          // blocks of 64 bytes, and containers with only blanks inside.
          R"({")" + std::string(58, 'k') + R"(\"[,": ["\\", "{,}", [ ], { }], "b": [1, "]", {"c": "\\\""}]})",
          R"([")" + std::string(61, 'a') + R"(\"]", [], {}, [[ ]], {"d": [ ]}])"}) {
        auto value = ZRJSON().objectWithString(text);
        ASSERT_TRUE(value);
        size_t containers = 0;
        // Walks the tree with its own list of containers still to visit. The pointers stay valid
        // because the value is not changed meanwhile.
        for (std::vector<const Value*> open{&*value}; !open.empty();) {
            const Value* container = open.back();
            open.pop_back();
            ++containers;
            if (container->isArray()) {
                // Equal, not merely enough: spare room left by growing step by step would fail
                // here.
                EXPECT_EQ(container->array().capacity(), container->count());
                for (const Value& element : container->array())
                    if (element.isArray() || element.isDictionary()) open.push_back(&element);
            } else {
                EXPECT_EQ(container->dictionary().members().capacity(), container->count());
                for (const auto& [key, member] : container->dictionary())
                    if (member.isArray() || member.isDictionary()) open.push_back(&member);
            }
        }
        // Guards against a walk that saw almost nothing. The third text has the fewest containers,
        // six.
        EXPECT_GT(containers, 5u);
    }
}

TEST(ZRJSONTest, AWideObjectReadsWithTheLastOfRepeatedKeysWinning) {
    // Wide enough that looking each key up among the earlier ones would take minutes.
    constexpr int kMembers = 1 << 20;
    // The closing members repeat k7 and k0 after more than a million distinct keys, so the repeats
    // are far from their first places.
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k7\":\"again\",\"k0\":null}";

    ZRJSONError error;
    auto value = ZRJSON().objectWithString(text, &error);
    ASSERT_TRUE(value) << error.localizedDescription();
    // The two repeats must not add to the count.
    ASSERT_EQ(value->count(), static_cast<size_t>(kMembers));
    const auto& members = value->dictionary().members();
    // A repeated key keeps the position of its first appearance and takes the last value; the null
    // given to k0 becomes the empty text, as for other members.
    EXPECT_EQ(members[0], (ns::Dictionary::Member{"k0", ""}));
    EXPECT_EQ(members[7], (ns::Dictionary::Member{"k7", "again"}));
    EXPECT_EQ(members[8], (ns::Dictionary::Member{"k8", 8}));
    EXPECT_EQ(members.back(), (ns::Dictionary::Member{"k" + std::to_string(kMembers - 1), kMembers - 1}));
}

TEST(ZRJSONTest, UnicodeEscapesDecodeToUtf8IncludingSurrogatePairs) {
    const struct {
        const char* json;
        std::string_view text;
    } cases[] = {
        {"\"\\u4e2d\\u6587\"", "中文"},
        {"\"\\u00E9\\u00e9\"", "éé"},
        {"\"\\u0041\\u007f\\u0080\\u07ff\\u0800\\uffff\"", "A\x7F\u0080\u07FF\u0800\uFFFF"},
        {"\"a\\u0000b\"", "a\0b"sv},
        {"\"\\uD83D\\uDE00\"", "\U0001F600"},
        {"\"\\ud800\\udfff\"", "\U000103FF"},
        {"\"\\uDBFF\\uDFFF\"", "\U0010FFFF"},
        {"\"x\\uD834\\uDD1Ey\"", "x\U0001D11Ey"},
    };
    for (const auto& c : cases) {
        const Value value = read(c.json);
        EXPECT_EQ(value, Value(c.text)) << c.json;
        // Writing the decoded text and reading it again must give the same value, whichever form
        // the writer picks for a character.
        EXPECT_EQ(read(write(value)), value) << c.json;
    }
}

TEST(ZRJSONTest, NumbersAreKeptAsExactDecimalsAndWrittenBack) {
    // The ends of the accepted range are here: 1e999999999 is read, and -25e-999999999 is
    // -2.5e-999999998. 7e-400 is below what a double can hold, and the 29-digit integer has more
    // digits than one can keep exactly.
    const Value value = read(
        "[-0, 1.5E-3, 10, 12345678901234567890123456789, -12.50, 1e3, 0.1, 7e-400, 1e999999999, "
        "-25e-999999999]");
    ASSERT_EQ(value.count(), 10u);
    for (const auto& number : value.array()) EXPECT_TRUE(number.isNumber()) << number.description();
    // 1.5E-3 and the decimal made from 0.0015 must be equal, so the way a number was spelled does
    // not matter.
    EXPECT_EQ(value[1].number(), ns::Decimal::fromDouble(0.0015));
    EXPECT_EQ(value[3].description(), "12345678901234567890123456789");
    EXPECT_EQ(value[4].description(), "-12.5");

    const std::string written = write(value);
    // Written in a normal form: -0 loses its sign, -12.50 its last zero, and 1e3 is written out as
    // 1000, while very large and very small numbers keep an exponent.
    EXPECT_EQ(
        written,
        "[0,0.0015,10,12345678901234567890123456789,-12.5,1000,0.1,7e-400,1e999999999,-2.5e-999999998]");
    EXPECT_EQ(read(written), value);
}

TEST(ZRJSONTest, WriterEscapesOnlyQuotesBackslashesAndControlCharacters) {
    const struct {
        std::string_view text;
        const char* json;
    } cases[] = {
        {"plain 中文 a/b", "\"plain 中文 a/b\""},
        {"say \"hi\" \\ a/b", "\"say \\\"hi\\\" \\\\ a/b\""},
        {"\x1F", "\"\\u001f\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"a\x01z\x0B\x7F", "\"a\\u0001z\\u000b\x7F\""},
        {"nul\0!"sv, "\"nul\\u0000!\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write(Value(c.text)), c.json);
        EXPECT_EQ(read(c.json), Value(c.text)) << c.json;
    }
}

TEST(ZRJSONTest, WriterIsCompactByDefaultWithOptionsForIndentingAndSorting) {
    const Value value = ns::Dictionary{
        {"z", ns::Array{true, false, Value::null()}}, {"a", ns::Dictionary{{"k", "v"}}}, {"m", ns::Array{}}};
    ZRJSON json;
    EXPECT_FALSE(json.humanReadable());
    EXPECT_FALSE(json.sortKeys());
    // Without sorting, members come out in the order they were put in, here z, a, m.
    EXPECT_EQ(json.stringWithObject(value), "{\"z\":[true,false,null],\"a\":{\"k\":\"v\"},\"m\":[]}");

    json.setSortKeys(true);
    // Sorting orders the keys of objects; the elements of the array under "z" keep their places.
    EXPECT_EQ(json.stringWithObject(value), "{\"a\":{\"k\":\"v\"},\"m\":[],\"z\":[true,false,null]}");

    json.setSortKeys(false);
    json.setHumanReadable(true);
    // Two blanks per level and a blank on both sides of the colon. Empty containers stay on one
    // line, as the next check shows.
    EXPECT_EQ(json.stringWithObject(Value(ns::Dictionary{{"a", ns::Array{1, 2}}})),
              "{\n  \"a\" : [\n    1,\n    2\n  ]\n}");
    EXPECT_EQ(json.stringWithObject(Value(ns::Dictionary{{"e", ns::Dictionary{}}, {"f", ns::Array{}}})),
              "{\n  \"e\" : {},\n  \"f\" : []\n}");
    EXPECT_EQ(json.stringWithObject(Value(ns::Array{})), "[]");
    // The indentation starts afresh at every write, also after a failed one.
    EXPECT_FALSE(json.stringWithObject(Value(ns::Array{ns::Array{Value()}})));
    EXPECT_EQ(json.stringWithObject(Value(ns::Array{1})), "[\n  1\n]");
}

TEST(ZRJSONTest, WriterRefusesValuesItCannotWrite) {
    const struct {
        // An unset Value() is not the same as Value::null(): the first cannot be written, the
        // second is written as null.
        Value value;
        bool fragment;
        int code;
        const char* text;
    } cases[] = {
        {Value("text"), false, 4, "Not valid type for JSON"},
        {Value(5), false, 4, "Not valid type for JSON"},
        {Value(), true, 1, "JSON serialisation not supported for (null)"},
        {ns::Array{1, Value()}, false, 1, "JSON serialisation not supported for (null)"},
        {ns::Dictionary{{"ok", 1}, {"when", Value()}}, false, 1, "Unsupported value for key when in object"},
        {ns::Dictionary{{"outer", ns::Array{ns::Dictionary{{"inner", Value()}}}}}, false, 1,
         "Unsupported value for key outer in object"},
    };
    // The chains here have one entry. An array passes on its element's error, whereas an object
    // replaces it with one naming its own key. In the last case the inner object names "inner",
    // and the outer one then replaces that, so the message says "outer".
    for (const auto& c : cases) {
        ZRJSONError error;
        ZRJSON json;
        auto text =
            c.fragment ? json.stringWithFragment(c.value, &error) : json.stringWithObject(c.value, &error);
        EXPECT_FALSE(text) << c.text;
        EXPECT_EQ(error.domain(), "ZRJSONErrorDomain");
        EXPECT_EQ(chainOf(error), (std::vector<std::pair<int, std::string>>{{c.code, c.text}}));
    }
    // The same text that stringWithObject() refuses with code 4 is a valid fragment.
    EXPECT_EQ(ZRJSON().stringWithFragment(Value("text")), "\"text\"");
    EXPECT_EQ(ZRJSON().stringWithFragment(Value::null()), "null");
}

TEST(ZRJSONTest, ConveniencesReadAndWriteOnAFreshInstance) {
    // The two pairs differ in the top level they take: JSONValue() and JSONRepresentation() want
    // an array or object, the fragment forms also take scalars. A failure gives an empty result
    // with no error to inspect.
    EXPECT_EQ(JSONValue("{\"a\":[1]}"), (Value(ns::Dictionary{{"a", ns::Array{1}}})));
    EXPECT_FALSE(JSONValue("1"));
    EXPECT_FALSE(JSONValue("{"));
    EXPECT_EQ(JSONFragmentValue("1"), Value(1));
    EXPECT_EQ(JSONRepresentation(Value(ns::Array{"x", 2})), "[\"x\",2]");
    EXPECT_FALSE(JSONRepresentation(Value("x")));
    EXPECT_EQ(JSONFragment(Value("x")), "\"x\"");
    EXPECT_FALSE(JSONFragment(Value()));
}

TEST(ZRJSONTest, AppFilesAndRepliesSurviveAWriteAndARead) {
    const std::pair<const char*, size_t> files[] = {{"json/page_10086.json", 33},
                                                    {"json/reply_info_list.json", 352}};
    for (const auto& [name, itemCount] : files) {
        const std::string text = fileText(name);
        ASSERT_FALSE(text.empty()) << name;
        ZRJSONError error;
        auto value = ZRJSON().objectWithString(text, &error);
        ASSERT_TRUE(value) << name << ": " << error.localizedDescription();
        const Value& items = (*value)["item"];
        ASSERT_TRUE(items.isArray()) << name;
        EXPECT_EQ(items.count(), itemCount) << name;
        for (const auto& item : items.array()) ASSERT_TRUE(item.isDictionary());

        auto written = ZRJSON().stringWithObject(*value, &error);
        ASSERT_TRUE(written) << error.localizedDescription();
        // The nulls of the file became empty texts in the first read, and the written text holds
        // those, so both values can be equal although the text differs from the file.
        EXPECT_EQ(ZRJSON().objectWithString(*written), *value) << name;
    }
    const Value page = *ZRJSON().objectWithString(fileText("json/page_10086.json"));
    EXPECT_EQ(page["data_pageName"], Value("首页"));
    // Shows the null rule at work on a real page, three levels down from the top.
    EXPECT_EQ(page["item"][6]["data_remark"], Value("")) << "null member in the file";
}

}  // namespace
