/*
 * Checks the dynamic Value type with its Decimal, Array and Dictionary parts, and the two UTF-16
 * length helpers. Tables pin down how texts and numbers convert, including results that are cut to
 * a type's limits. Other tests look at storage: copies, moves, repeated keys, assigning a part of
 * a value to itself and taking apart very deep nesting. Sizes are chosen on both sides of the
 * points where the representation changes.
 */
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/Value.h"

using ns::Value;

namespace {

struct TextCase {
    const char* text;
    int intValue;
    double doubleValue;
    bool boolValue;
};

TEST(ValueTest, TextConversionsReadAPrefixAsThePlatformDoes) {
    // Each conversion reads as far as it understands: "1e3" is 1 as an int, which stops at the e,
    // but 1000 as a double, and "1e" falls back to 1 for want of exponent digits. Too large an int
    // is held at 2147483647. The bool is not derived from the double: "0.5" is false and "YES" is
    // true.
    const TextCase cases[] = {
        {"  12abc", 12, 12, true}, {"-0", 0, -0.0, false},
        {"1e3", 1, 1000, true},    {"", 0, 0, false},
        {"(null)", 0, 0, false},   {"\t+7.9x", 7, 7.9, true},
        {"-42", -42, -42, true},   {"abc12", 0, 0, false},
        {"0.5", 0, 0.5, false},    {"YES", 0, 0, true},
        {"true", 0, 0, true},      {"no", 0, 0, false},
        {"007", 7, 7, true},       {"99999999999", 2147483647, 99999999999.0, true},
        {".5", 0, 0.5, false},     {"1e", 1, 1, true},
        {"-", 0, 0, false},
    };
    for (const auto& c : cases) {
        Value v(c.text);
        EXPECT_EQ(v.intValue(), c.intValue) << c.text;
        EXPECT_DOUBLE_EQ(v.doubleValue(), c.doubleValue) << c.text;
        EXPECT_EQ(v.boolValue(), c.boolValue) << c.text;
        EXPECT_EQ(v.description(), c.text);
    }
}

TEST(ValueTest, DescriptionFollowsThePercentAtRule) {
    Value dict = ns::Dictionary{{"n", Value::null()}, {"t", true}, {"f", false}, {"s", "文本"}};
    // A key that is not there and a stored null are different values with different texts,
    // "(null)" and "<null>".
    EXPECT_EQ(dict["absent"].description(), "(null)");
    EXPECT_EQ(dict["n"].description(), "<null>");
    EXPECT_EQ(dict["t"].description(), "1");
    EXPECT_EQ(dict["f"].description(), "0");
    EXPECT_EQ(dict["s"].description(), "文本");
    EXPECT_EQ(Value("x")["key"].description(), "(null)") << "lookup on a non-dictionary";
    // An index past the end gives the missing value, as an absent key does, and does not fail.
    EXPECT_EQ(Value(ns::Array{1, 2})[5].description(), "(null)");
}

TEST(ValueTest, DecimalNumbersKeepTheirValueExactly) {
    struct Case {
        const char* json;
        const char* text;
    } cases[] = {
        {"10", "10"},         {"-0", "0"},
        {"1.5E-3", "0.0015"}, {"1e3", "1000"},
        {"1.50", "1.5"},      {"0.1", "0.1"},
        {"-12.25", "-12.25"}, {"12345678901234567890123", "12345678901234567890123"},
    };
    for (const auto& c : cases) {
        ns::Decimal d;
        ASSERT_TRUE(ns::Decimal::parse(c.json, d)) << c.json;
        EXPECT_EQ(Value(d).description(), c.text) << c.json;
        ns::Decimal again;
        // The printed text must parse back to an equal number, so text() loses nothing.
        ASSERT_TRUE(ns::Decimal::parse(d.text(), again));
        EXPECT_EQ(again, d) << c.json;
    }
    // A point and an exponent each need digits after them, a point needs one before it, and
    // neither a leading plus nor trailing characters are accepted.
    for (const char* bad : {"", "-", "1.", "1e+", ".5", "01x", "+1"}) {
        ns::Decimal d;
        EXPECT_FALSE(ns::Decimal::parse(bad, d)) << bad;
    }
    // Gives the short text that stands for this double, not the long expansion of its binary
    // value.
    EXPECT_EQ(Value(ns::Decimal::fromDouble(0.1)).description(), "0.1");
    EXPECT_EQ(Value(3).intValue(), 3);
    // Conversion to int cuts towards zero, so -2.75 becomes -2, not -3.
    EXPECT_EQ(Value(ns::Decimal::fromDouble(-2.75)).intValue(), -2);
}

TEST(ValueTest, NumbersConvertAlikeOnBothSidesOfTheirCompactForm) {
    // Up to 19 significant digits are held as a number, more as text; doubles take a short road
    // where it is exact (a mantissa of 2^53 or less and a power of ten up to 22).
    struct Case {
        const char* json;
        // Fractions are cut off, as with -12.3456 to -12, and values beyond the range of long long
        // are held at its nearer end.
        long long integer;
        double real;
    } cases[] = {
        {"9999999999999999999", LLONG_MAX, 1e19},
        {"99999999999999999999", LLONG_MAX, 1e20},
        {"-9223372036854775808", LLONG_MIN, -9223372036854775808.0},
        {"-92233720368547758090", LLONG_MIN, -92233720368547758090.0},
        {"1234567890123456789.5", 1234567890123456789, 1234567890123456789.5},
        {"-123.456e-1", -12, -12.3456},
        {"9007199254740993e1", 90071992547409930, 90071992547409936.0},
        {"12e22", LLONG_MAX, 1.2e23},
        {"5e-400", 0, 0},
        {"0.1", 0, 0.1},
        {"3e5", 300000, 300000},
    };
    for (const auto& c : cases) {
        ns::Decimal d;
        ASSERT_TRUE(ns::Decimal::parse(c.json, d)) << c.json;
        EXPECT_EQ(d.toInteger(), c.integer) << c.json;
        // Compared bit for bit, without tolerance. For 9007199254740993e1 the mantissa is 2^53 +
        // 1: rounding it first and then multiplying by ten would give 90071992547409920, while the
        // nearest double to the true value is 90071992547409936.
        EXPECT_EQ(d.toDouble(), c.real) << c.json;
        ns::Decimal copy = d;
        EXPECT_EQ(copy, d) << c.json;
        ns::Decimal moved = std::move(copy);
        EXPECT_EQ(moved.text(), d.text()) << c.json;
    }
    ns::Decimal hundred;
    ASSERT_TRUE(ns::Decimal::parse("100.00", hundred));
    // Trailing zeros do not count, so 100.00 equals the integer 100.
    EXPECT_EQ(Value(hundred), Value(100));
    // The magnitude of LLONG_MIN does not fit in a long long, so it cannot be had by simply
    // negating the value.
    EXPECT_EQ(ns::Decimal::fromInteger(LLONG_MIN).text(), "-9223372036854775808");
    ns::Decimal manyDigits;
    ASSERT_TRUE(ns::Decimal::parse("12345678901234567890", manyDigits));
    // The final zero of the twenty digits moves into the exponent, leaving nineteen digits times
    // 10^1.
    EXPECT_EQ(manyDigits.digits(), "1234567890123456789");
    EXPECT_EQ(manyDigits.exponent(), 1);
    // Both numbers have the same digits and differ only in the exponent, 1 against 0, so equality
    // has to look at both.
    EXPECT_NE(Value(manyDigits), Value(ns::Decimal::fromInteger(1234567890123456789)));
}

TEST(ValueTest, TextsOfEveryLengthSurviveCopiesMovesAndKeys) {
    // Up to 15 bytes a text is held in place, beyond on the heap; an empty view may have no data.
    EXPECT_EQ(Value(std::string_view()), Value(""));
    for (const size_t length : {0, 1, 15, 16, 300}) {
        const std::string text(length, 'k');
        Value original(text);
        Value copy = original;
        Value moved = std::move(copy);
        EXPECT_EQ(moved.string(), text) << length;
        // This target starts on the heap, takes a text of the length under test and then a short
        // one, so assignment has to cope with each change of storage and release what it held
        // before.
        Value over("a text long enough to be on the heap");
        over = moved;
        EXPECT_EQ(over.string(), text) << length;
        over = Value("short");
        EXPECT_EQ(over.string(), "short") << length;

        Value dictionary;
        dictionary.set(text, original);
        // With length 15 the two keys fall on either side of the limit: one is held in place, the
        // other, with 16 bytes, on the heap.
        dictionary.set(text + "x", 1);
        Value again = dictionary;
        EXPECT_EQ(again[text], original) << length;
        EXPECT_EQ(again[text + "x"].intValue(), 1) << length;
        EXPECT_EQ(again.dictionary().members().front().first, text) << length;
    }
}

TEST(ValueTest, MutationAndEqualityAndSelfAssignment) {
    Value v;
    // Setting a key turns the missing value into a dictionary. Setting "a" again replaces its
    // value, so the count stays at 2.
    v.set("a", 1).set("b", ns::Array{"x"});
    v.set("a", 2);
    EXPECT_EQ(v.count(), 2u);
    EXPECT_EQ(v["a"].intValue(), 2);
    Value copy = v;
    EXPECT_EQ(copy, v);
    // The old dictionary may be freed only after its part has been taken over; otherwise the array
    // would be read after its release.
    copy = copy["b"];  // assigning a part of itself
    ASSERT_TRUE(copy.isArray());
    EXPECT_EQ(copy[0].string(), "x");
    EXPECT_NE(copy, v);
}

TEST(ValueTest, DictionaryFromMembersKeepsTheFirstPlaceAndTheLastValueOfARepeatedKey) {
    // Sizes on both sides of the point where repeated keys are looked for with a table.
    for (int size : {2, 5, 32, 33, 40, 5000}) {
        std::vector<ns::Dictionary::Member> members;
        // For size 5 this makes 5 first entries, 2 repeats with -i, 2 repeats with "last" and the
        // empty key: 10 members, of which 6 remain.
        for (int i = 0; i < size; ++i) members.emplace_back("key" + std::to_string(i), i);
        // Every third key again, later, twice: the second repeat is the value that stays.
        for (int i = 0; i < size; i += 3) members.emplace_back("key" + std::to_string(i), -i);
        for (int i = 0; i < size; i += 3) members.emplace_back("key" + std::to_string(i), Value("last"));
        members.emplace_back("", "empty key");

        const ns::Dictionary dictionary(std::move(members));
        ASSERT_EQ(dictionary.size(), static_cast<size_t>(size) + 1) << size;
        // Dropping the repeats must not leave spare room behind in the vector.
        EXPECT_EQ(dictionary.members().capacity(), dictionary.size()) << size;
        for (int i = 0; i < size; ++i) {
            const auto& [key, value] = dictionary.members()[static_cast<size_t>(i)];
            EXPECT_EQ(key, "key" + std::to_string(i)) << size;
            EXPECT_EQ(value, i % 3 ? Value(i) : Value("last")) << size << " " << key.view();
        }
        EXPECT_EQ(dictionary.members().back().second, Value("empty key"));
    }
    // A braced list follows the same rule: "a" keeps its first place and takes the value 3.
    const ns::Dictionary listed{{"a", 1}, {"b", 2}, {"a", 3}};
    EXPECT_EQ(listed.members(), (std::vector<ns::Dictionary::Member>{{"a", 3}, {"b", 2}}));
}

TEST(ValueTest, DeeplyNestedValuesAreDestroyedWithoutRecursingPerLevel) {
    // Deep enough that a destructor calling itself once per level would be likely to run out of
    // stack.
    constexpr int kDepth = 300'000;
    Value arrays;
    Value dictionaries;
    // Each turn moves the previous value into a new container, so the innermost level carries 0
    // and the outermost 299,999.
    for (int i = 0; i < kDepth; ++i) {
        ns::Array array;
        array.push_back(std::move(arrays));
        array.push_back(i);
        arrays = std::move(array);
        ns::Dictionary dictionary;
        dictionary.set("inner", std::move(dictionaries));
        dictionary.set("n", i);
        dictionaries = std::move(dictionary);
    }
    const Value* innermost = &dictionaries;
    // Starts at 1 because the pointer already stands on the outermost level; kDepth - 1 steps lead
    // to the one where n is 0.
    for (int i = 1; i < kDepth; ++i) innermost = &(*innermost)["inner"];
    EXPECT_EQ((*innermost)["n"], Value(0));
    // Replacing the values destroys both chains here, in the body of the test, and not at the end
    // of its scope.
    arrays = Value();
    dictionaries = Value();
    EXPECT_TRUE(arrays.isMissing());
}

TEST(ValueTest, Utf16LengthCountsSurrogatePairsAsTwo) {
    EXPECT_EQ(ns::utf16Length("abc"), 3u);
    EXPECT_EQ(ns::utf16Length("中文"), 2u);
    EXPECT_EQ(ns::utf16Length("😀a"), 3u);
    // The limit of 2 would split the surrogate pair, so the prefix ends before it; 3 has room for
    // the whole pair.
    EXPECT_EQ(ns::utf16Prefix("a😀b", 2), "a");
    EXPECT_EQ(ns::utf16Prefix("a😀b", 3), "a😀");
}

}  // namespace
