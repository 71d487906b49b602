#include "Classes/ShareFunction/ZRJSON.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

enum Code {
    kUnsupported = 1,
    kBadNumber = 2,
    kBadSyntax = 3,
    kNotJSON = 4,
    kControlCharacter = 5,
    kBadUnicode = 6,
    kTooDeep = 7,
    kIllegalEscape = 8,
    kTrailingComma = 9,
    kGarbage = 10,
    kEndOfInput = 11,
    kNoInput = 12,
};

constexpr int64_t kGreatestExponent = 999999999;

// Bytes that end a plain run inside a string: quotation mark, backslash and the control bytes
// (NUL among them, which also ends the input).
constexpr std::array<bool, 256> kStringStops = [] {
    std::array<bool, 256> stops{};
    for (int b = 0; b < 0x20; ++b) stops[b] = true;
    stops['"'] = true;
    stops['\\'] = true;
    return stops;
}();

// The first stop byte at or after from, or end.
inline const char* endOfRun(const char* from, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl);
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control);
        if (const int mask = _mm_movemask_epi8(stops))
            return from + __builtin_ctz(static_cast<unsigned>(mask));
        from += 16;
    }
#endif
    while (from != end && !kStringStops[static_cast<unsigned char>(*from)]) ++from;
    return from;
}

inline bool isWhiteSpace(unsigned char b) {
    return b == ' ' || (b >= '\t' && b <= '\r');
}
inline bool isDigit(char b) {
    return b >= '0' && b <= '9';
}

int hexValue(char b) {
    if (b >= '0' && b <= '9') return b - '0';
    if (b >= 'a' && b <= 'f') return b - 'a' + 10;
    if (b >= 'A' && b <= 'F') return b - 'A' + 10;
    return -1;
}

bool fail(ZRJSONError& error, int code, std::string description) {
    error = ZRJSONError(code, std::move(description));
    return false;
}

ns::Value failed(ZRJSONError& error, int code, std::string description) {
    fail(error, code, std::move(description));
    return {};
}

// Replaces error by a new one that carries it as its cause.
bool wrap(ZRJSONError& error, int code, std::string description) {
    error = ZRJSONError(code, std::move(description), std::make_shared<const ZRJSONError>(std::move(error)));
    return false;
}

ns::Value wrapped(ZRJSONError& error, int code, std::string description) {
    wrap(error, code, std::move(description));
    return {};
}

std::string withHexCode(const char* format, unsigned code) {
    char text[64];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        const char bytes[] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        out.append(bytes, 2);
    } else if (code < 0x10000) {
        const char bytes[] = {static_cast<char>(0xE0 | (code >> 12)),
                              static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (code & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[] = {
            static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
        out.append(bytes, 4);
    }
}

// Inside objects a null member, or a text member "null" or "<null>", reads as the empty text.
void nullToEmpty(ns::Value& value) {
    if (value.isNull() || (value.isString() && (value.string() == "null" || value.string() == "<null>"))) {
        value = ns::Value(std::string());
    }
}

void report(ZRJSONError* out, ZRJSONError&& error) {
    if (out) *out = std::move(error);
}

}  // namespace

// ---------------------------------------------------------------- reading

inline void ZRJSON::skipWhiteSpace() {
    while (c_ != end_ && isWhiteSpace(static_cast<unsigned char>(*c_))) ++c_;
}

std::optional<ns::Value> ZRJSON::objectWithString(std::optional<std::string_view> text, ZRJSONError* error) {
    return objectWithString(text, false, error);
}

std::optional<ns::Value> ZRJSON::fragmentWithString(std::optional<std::string_view> text,
                                                    ZRJSONError* error) {
    return objectWithString(text, true, error);
}

std::optional<ns::Value> ZRJSON::objectWithString(std::optional<std::string_view> text, bool allowScalar,
                                                  ZRJSONError* error) {
    ZRJSONError failure;
    if (!text) {
        fail(failure, kNoInput, "Input was 'nil'");
        report(error, std::move(failure));
        return std::nullopt;
    }
    depth_ = 0;
    elements_.clear();
    members_.clear();
    c_ = text->data();
    end_ = c_ + text->size();
    ns::Value value = scanValue(failure);
    if (value.isMissing()) {
        report(error, std::move(failure));
        return std::nullopt;
    }
    if (!scanIsAtEnd()) {
        fail(failure, kGarbage, "Garbage after JSON");
        report(error, std::move(failure));
        return std::nullopt;
    }
    if (!allowScalar && !value.isArray() && !value.isDictionary()) {
        fail(failure, kNotJSON, "Valid fragment, but not JSON");
        report(error, std::move(failure));
        return std::nullopt;
    }
    return value;
}

bool ZRJSON::scanIsAtEnd() {
    skipWhiteSpace();
    return atEnd();
}

ns::Value ZRJSON::scanValue(ZRJSONError& error) {
    skipWhiteSpace();
    if (atEnd()) return failed(error, kEndOfInput, "Unexpected end of string");
    switch (*c_) {
        case '"': {
            ++c_;
            std::string text;
            if (!scanRestOfString(text, error)) return {};
            return ns::Value(std::move(text));
        }
        case '+':
            return failed(error, kBadNumber, "Leading + disallowed in number");
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return scanNumber(error);
        case '[':
            ++c_;
            return scanRestOfArray(error);
        case '{':
            ++c_;
            return scanRestOfDictionary(error);
        case 't':
            ++c_;
            return scanRestOfTrue(error);
        case 'f':
            ++c_;
            return scanRestOfFalse(error);
        case 'n':
            ++c_;
            return scanRestOfNull(error);
        default:
            return failed(error, kBadSyntax, "Unrecognised leading character");
    }
}

ns::Value ZRJSON::scanRestOfTrue(ZRJSONError& error) {
    if (end_ - c_ < 3 || std::memcmp(c_, "rue", 3) != 0) return failed(error, kBadSyntax, "Expected 'true'");
    c_ += 3;
    return ns::Value(true);
}

ns::Value ZRJSON::scanRestOfFalse(ZRJSONError& error) {
    if (end_ - c_ < 4 || std::memcmp(c_, "alse", 4) != 0)
        return failed(error, kBadSyntax, "Expected 'false'");
    c_ += 4;
    return ns::Value(false);
}

ns::Value ZRJSON::scanRestOfNull(ZRJSONError& error) {
    if (end_ - c_ < 3 || std::memcmp(c_, "ull", 3) != 0) return failed(error, kBadSyntax, "Expected 'null'");
    c_ += 3;
    return ns::Value::null();
}

ns::Value ZRJSON::scanRestOfArray(ZRJSONError& error) {
    if (maxDepth_ != 0 && ++depth_ > maxDepth_) return failed(error, kTooDeep, "Nested too deep");
    const size_t first = elements_.size();
    while (!atEnd()) {
        skipWhiteSpace();
        if (!atEnd() && *c_ == ']') {
            ++c_;
            if (maxDepth_ != 0) --depth_;
            ns::Array array;
            array.reserve(std::max<size_t>(8, elements_.size() - first));
            std::move(elements_.begin() + static_cast<ptrdiff_t>(first), elements_.end(),
                      std::back_inserter(array));
            elements_.resize(first);
            return ns::Value(std::move(array));
        }
        ns::Value element = scanValue(error);
        if (element.isMissing()) return wrapped(error, kBadSyntax, "Expected value while parsing array");
        elements_.push_back(std::move(element));
        skipWhiteSpace();
        if (!atEnd() && *c_ == ',') {
            ++c_;
            skipWhiteSpace();
            if (!atEnd() && *c_ == ']')
                return failed(error, kTrailingComma, "Trailing comma disallowed in array");
        }
    }
    return failed(error, kEndOfInput, "End of input while parsing array");
}

ns::Value ZRJSON::scanRestOfDictionary(ZRJSONError& error) {
    if (maxDepth_ != 0 && ++depth_ > maxDepth_) return failed(error, kTooDeep, "Nested too deep");
    const size_t first = members_.size();
    while (!atEnd()) {
        skipWhiteSpace();
        if (!atEnd() && *c_ == '}') {
            ++c_;
            if (maxDepth_ != 0) --depth_;
            ns::Dictionary dictionary;
            dictionary.reserve(std::max<size_t>(7, members_.size() - first));
            for (size_t i = first; i < members_.size(); ++i)
                dictionary.set(std::move(members_[i].first), std::move(members_[i].second));
            members_.resize(first);
            return ns::Value(std::move(dictionary));
        }
        if (atEnd() || *c_ != '"') return failed(error, kBadSyntax, "Object key string expected");
        ++c_;
        std::string key;
        if (!scanRestOfString(key, error)) return wrapped(error, kBadSyntax, "Object key string expected");
        skipWhiteSpace();
        if (atEnd() || *c_ != ':') return failed(error, kBadSyntax, "Expected ':' separating key and value");
        ++c_;
        ns::Value value = scanValue(error);
        if (value.isMissing()) return wrapped(error, kBadSyntax, "Object value expected for key: " + key);
        nullToEmpty(value);
        members_.emplace_back(std::move(key), std::move(value));
        skipWhiteSpace();
        if (!atEnd() && *c_ == ',') {
            ++c_;
            skipWhiteSpace();
            if (!atEnd() && *c_ == '}')
                return failed(error, kTrailingComma, "Trailing comma disallowed in object");
        }
    }
    return failed(error, kEndOfInput, "End of input while parsing object");
}

bool ZRJSON::scanRestOfString(std::string& out, ZRJSONError& error) {
    for (;;) {
        const char* run = c_;
        c_ = endOfRun(c_, end_);
        out.append(run, static_cast<size_t>(c_ - run));
        if (c_ == end_) return fail(error, kControlCharacter, "Unescaped control character '0x0'");
        const unsigned char stop = static_cast<unsigned char>(*c_);
        if (stop == '"') {
            ++c_;
            return true;
        }
        if (stop != '\\')
            return fail(error, kControlCharacter, withHexCode("Unescaped control character '0x%x'", stop));
        ++c_;
        if (atEnd()) return fail(error, kEndOfInput, "Unexpected EOF while parsing string");
        switch (*c_) {
            case '"':
            case '\\':
            case '/':
                out.push_back(*c_);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u':
                ++c_;
                if (!scanUnicodeChar(out, error)) return wrap(error, kBadUnicode, "Broken unicode character");
                continue;
            default:
                return fail(error, kIllegalEscape,
                            withHexCode("Illegal escape sequence '0x%x'", static_cast<unsigned char>(*c_)));
        }
        ++c_;
    }
}

bool ZRJSON::scanUnicodeChar(std::string& out, ZRJSONError& error) {
    unsigned high = 0;
    if (!scanHexQuad(high, error)) return fail(error, kBadUnicode, "Missing hex quad");
    if (high >= 0xDC00 && high <= 0xDFFF)
        return fail(error, kBadUnicode, "Invalid high character in surrogate pair");
    unsigned code = high;
    if (high >= 0xD800 && high <= 0xDBFF) {
        unsigned low = 0;
        if (end_ - c_ < 2 || c_[0] != '\\' || c_[1] != 'u')
            return fail(error, kBadUnicode, "Missing low character in surrogate pair");
        c_ += 2;
        if (!scanHexQuad(low, error))
            return fail(error, kBadUnicode, "Missing low character in surrogate pair");
        if (low < 0xDC00 || low > 0xDFFF) return fail(error, kBadUnicode, "Invalid low surrogate char");
        code = (high - 0xD800) * 0x400 + (low - 0xDC00) + 0x10000;
    }
    appendUtf8(out, code);
    return true;
}

bool ZRJSON::scanHexQuad(unsigned& out, ZRJSONError& error) {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = c_ != end_ ? hexValue(*c_) : -1;
        if (digit < 0) return fail(error, kBadUnicode, "Missing hex digit in quad");
        value = value * 16 + static_cast<unsigned>(digit);
        ++c_;
    }
    out = value;
    return true;
}

ns::Value ZRJSON::scanNumber(ZRJSONError& error) {
    const char* start = c_;
    auto digitHere = [this] { return c_ != end_ && isDigit(*c_); };
    if (*c_ == '-') {
        ++c_;
        if (!digitHere()) return failed(error, kBadNumber, "No digits after initial minus");
    }
    if (*c_ == '0') {
        ++c_;
        if (digitHere()) return failed(error, kBadNumber, "Leading 0 disallowed in number");
    } else {
        while (digitHere()) ++c_;
    }
    if (c_ != end_ && *c_ == '.') {
        ++c_;
        if (!digitHere()) return failed(error, kBadNumber, "No digits after decimal point");
        while (digitHere()) ++c_;
    }
    // Decimals hold numbers whose exponent, written with one digit before the point, fits in nine
    // digits; beyond that a number is refused rather than altered.
    bool exponentFits = true;
    if (c_ != end_ && (*c_ == 'e' || *c_ == 'E')) {
        ++c_;
        if (c_ != end_ && (*c_ == '+' || *c_ == '-')) ++c_;
        if (!digitHere()) return failed(error, kBadNumber, "No digits after exponent");
        while (c_ != end_ && *c_ == '0') ++c_;
        const char* significant = c_;
        while (digitHere()) ++c_;
        exponentFits = c_ - significant <= 9;
    }
    ns::Decimal number;
    if (!exponentFits ||
        !ns::Decimal::parse(std::string_view(start, static_cast<size_t>(c_ - start)), number) ||
        std::abs(static_cast<int64_t>(number.digits().size()) - 1 + number.exponent()) > kGreatestExponent)
        return failed(error, kBadNumber, "Failed creating decimal instance");
    return ns::Value(std::move(number));
}

// ---------------------------------------------------------------- writing

std::optional<std::string> ZRJSON::stringWithObject(const ns::Value& value, ZRJSONError* error) {
    return stringWithObject(value, false, error);
}

std::optional<std::string> ZRJSON::stringWithFragment(const ns::Value& value, ZRJSONError* error) {
    return stringWithObject(value, true, error);
}

std::optional<std::string> ZRJSON::stringWithObject(const ns::Value& value, bool allowScalar,
                                                    ZRJSONError* error) {
    depth_ = 0;
    ZRJSONError failure;
    if (!allowScalar && !value.isDictionary() && !value.isArray()) {
        fail(failure, kNotJSON, "Not valid type for JSON");
        report(error, std::move(failure));
        return std::nullopt;
    }
    std::string json;
    json.reserve(128);
    if (!appendValue(value, json, failure)) {
        report(error, std::move(failure));
        return std::nullopt;
    }
    return json;
}

bool ZRJSON::appendValue(const ns::Value& value, std::string& into, ZRJSONError& error) {
    switch (value.kind()) {
        case ns::Value::Kind::Dictionary:
            return appendDictionary(value.dictionary(), into, error);
        case ns::Value::Kind::Array:
            return appendArray(value.array(), into, error);
        case ns::Value::Kind::String:
            appendString(value.string(), into);
            return true;
        case ns::Value::Kind::Boolean:
            into += value.boolean() ? "true" : "false";
            return true;
        case ns::Value::Kind::Number:
            into += value.number().text();
            return true;
        case ns::Value::Kind::Null:
            into += "null";
            return true;
        case ns::Value::Kind::Missing:
            break;
    }
    // The missing value has no class; its "%@" text is "(null)".
    return fail(error, kUnsupported, "JSON serialisation not supported for (null)");
}

bool ZRJSON::appendArray(const ns::Array& array, std::string& into, ZRJSONError& error) {
    into.push_back('[');
    ++depth_;
    bool first = true;
    for (const ns::Value& element : array) {
        if (!first) into.push_back(',');
        first = false;
        if (humanReadable_) indent(into);
        if (!appendValue(element, into, error)) return false;
    }
    --depth_;
    if (humanReadable_ && !array.empty()) indent(into);
    into.push_back(']');
    return true;
}

bool ZRJSON::appendDictionary(const ns::Dictionary& dictionary, std::string& into, ZRJSONError& error) {
    into.push_back('{');
    ++depth_;
    bool first = true;
    auto appendMember = [&](const ns::Dictionary::Member& member) {
        if (!first) into.push_back(',');
        first = false;
        if (humanReadable_) indent(into);
        appendString(member.first, into);
        into += humanReadable_ ? " : " : ":";
        if (!appendValue(member.second, into, error))
            return fail(error, kUnsupported, "Unsupported value for key " + member.first + " in object");
        return true;
    };
    if (sortKeys_) {
        std::vector<const ns::Dictionary::Member*> sorted;
        sorted.reserve(dictionary.size());
        for (const auto& member : dictionary) sorted.push_back(&member);
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
        for (const auto* member : sorted)
            if (!appendMember(*member)) return false;
    } else {
        for (const auto& member : dictionary)
            if (!appendMember(member)) return false;
    }
    --depth_;
    if (humanReadable_ && !dictionary.empty()) indent(into);
    into.push_back('}');
    return true;
}

void ZRJSON::appendString(std::string_view text, std::string& into) {
    into.push_back('"');
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b != '"' && b != '\\') continue;
        into.append(text, run, i - run);
        run = i + 1;
        switch (b) {
            case '"':
                into += "\\\"";
                break;
            case '\\':
                into += "\\\\";
                break;
            case '\b':
                into += "\\b";
                break;
            case '\t':
                into += "\\t";
                break;
            case '\n':
                into += "\\n";
                break;
            case '\f':
                into += "\\f";
                break;
            case '\r':
                into += "\\r";
                break;
            default:
                into += withHexCode("\\u%04x", b);
                break;
        }
    }
    into.append(text, run, std::string_view::npos);
    into.push_back('"');
}

void ZRJSON::indent(std::string& into) const {
    into.push_back('\n');
    into.append(2 * static_cast<size_t>(depth_), ' ');
}

// ---------------------------------------------------------------- conveniences

std::optional<std::string> JSONRepresentation(const ns::Value& value) {
    return ZRJSON().stringWithObject(value);
}

std::optional<std::string> JSONFragment(const ns::Value& value) {
    return ZRJSON().stringWithFragment(value);
}

std::optional<ns::Value> JSONValue(std::string_view text) {
    return ZRJSON().objectWithString(text);
}

std::optional<ns::Value> JSONFragmentValue(std::string_view text) {
    return ZRJSON().fragmentWithString(text);
}
