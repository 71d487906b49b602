#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ns {

// ---------------------------------------------------------------- Dictionary

Dictionary::Dictionary(std::initializer_list<Member> members) {
    members_.reserve(members.size());
    for (const auto& m : members) set(m.first, m.second);
}

const Value* Dictionary::find(std::string_view key) const {
    for (const auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

Value* Dictionary::find(std::string_view key) {
    for (auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

void Dictionary::set(std::string key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    members_.emplace_back(std::move(key), std::move(value));
}

bool Dictionary::erase(std::string_view key) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const Member& m) { return m.first == key; });
    if (it == members_.end()) return false;
    members_.erase(it);
    return true;
}

bool Dictionary::operator==(const Dictionary& other) const {
    if (members_.size() != other.members_.size()) return false;
    for (const auto& m : members_) {
        const Value* v = other.find(m.first);
        if (!v || !(*v == m.second)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- Decimal

bool Decimal::parse(std::string_view text, Decimal& out) {
    size_t i = 0;
    Decimal d;
    if (i < text.size() && text[i] == '-') {
        d.negative_ = true;
        ++i;
    }
    std::string digits;
    int64_t exponent = 0;
    size_t intStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits.push_back(text[i++]);
    if (i == intStart) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        size_t fracStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digits.push_back(text[i++]);
            --exponent;
        }
        if (i == fracStart) return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        size_t expStart = i;
        int64_t e = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (e < 100000000) e = e * 10 + (text[i] - '0');
            ++i;
        }
        if (i == expStart) return false;
        exponent += expNegative ? -e : e;
    }
    if (i != text.size()) return false;
    // Normalise: no leading zeros, no trailing zeros (moved into the exponent).
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits_ = "0";
        d.exponent_ = 0;
        d.negative_ = false;
        out = std::move(d);
        return true;
    }
    digits.erase(0, first);
    size_t last = digits.find_last_not_of('0');
    exponent += static_cast<int64_t>(digits.size() - 1 - last);
    digits.resize(last + 1);
    if (exponent > INT32_MAX / 2 || exponent < INT32_MIN / 2) return false;
    d.digits_ = std::move(digits);
    d.exponent_ = static_cast<int32_t>(exponent);
    out = std::move(d);
    return true;
}

Decimal Decimal::fromInteger(long long v) {
    Decimal d;
    Decimal::parse(std::to_string(v), d);
    return d;
}

Decimal Decimal::fromDouble(double v) {
    Decimal d;
    if (!std::isfinite(v)) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    // Prefer the shortest text that reads back to the same double.
    for (int precision = 1; precision <= 17; ++precision) {
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*g", precision, v);
        if (std::strtod(shorter, nullptr) == v) {
            std::memcpy(buf, shorter, sizeof shorter);
            break;
        }
    }
    std::string text = buf;
    // "%g" may print "1e+20" or "inf"; Decimal::parse accepts the former.
    Decimal::parse(text, d);
    return d;
}

std::string Decimal::text() const {
    std::string out;
    if (negative_) out.push_back('-');
    const int64_t n = static_cast<int64_t>(digits_.size());
    const int64_t e = exponent_;
    if (isZero()) return "0";
    if (e >= 0) {
        if (n + e > 64) return out + digits_.substr(0, 1) + (n > 1 ? "." + digits_.substr(1) : "") +
                                 "e" + std::to_string(n - 1 + e);
        out += digits_;
        out.append(static_cast<size_t>(e), '0');
        return out;
    }
    const int64_t pointAt = n + e;  // digits before the decimal point
    if (pointAt > 0) {
        out.append(digits_, 0, static_cast<size_t>(pointAt));
        out.push_back('.');
        out.append(digits_, static_cast<size_t>(pointAt), std::string::npos);
        return out;
    }
    if (-pointAt > 64) return out + digits_.substr(0, 1) + (n > 1 ? "." + digits_.substr(1) : "") +
                              "e" + std::to_string(n - 1 + e);
    out += "0.";
    out.append(static_cast<size_t>(-pointAt), '0');
    out += digits_;
    return out;
}

double Decimal::toDouble() const {
    std::string t = (negative_ ? "-" : "") + digits_ + "e" + std::to_string(exponent_);
    return std::strtod(t.c_str(), nullptr);
}

long long Decimal::toInteger() const {
    if (isZero()) return 0;
    const int64_t n = static_cast<int64_t>(digits_.size());
    const int64_t intDigits = n + exponent_;
    if (intDigits <= 0) return 0;
    if (intDigits > 19) return negative_ ? LLONG_MIN : LLONG_MAX;
    unsigned long long v = 0;
    for (int64_t i = 0; i < intDigits; ++i) {
        int digit = i < n ? digits_[static_cast<size_t>(i)] - '0' : 0;
        if (v > (ULLONG_MAX - static_cast<unsigned>(digit)) / 10) return negative_ ? LLONG_MIN : LLONG_MAX;
        v = v * 10 + static_cast<unsigned>(digit);
    }
    if (negative_) return v > static_cast<unsigned long long>(LLONG_MAX) + 1 ? LLONG_MIN : -static_cast<long long>(v - 1) - 1;
    return v > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(v);
}

bool Decimal::operator==(const Decimal& other) const {
    return negative_ == other.negative_ && digits_ == other.digits_ && exponent_ == other.exponent_;
}

// ---------------------------------------------------------------- Value

Value Value::null() {
    Value v;
    v.kind_ = Kind::Null;
    return v;
}

Value::Value(bool b) : kind_(Kind::Boolean), b_(b) {}
Value::Value(int v) : Value(Decimal::fromInteger(v)) {}
Value::Value(long v) : Value(Decimal::fromInteger(v)) {}
Value::Value(long long v) : Value(Decimal::fromInteger(v)) {}
Value::Value(unsigned v) : Value(Decimal::fromInteger(static_cast<long long>(v))) {}
Value::Value(unsigned long v) : Value(Decimal::fromInteger(static_cast<long long>(v))) {}
Value::Value(double v) : Value(Decimal::fromDouble(v)) {}
Value::Value(Decimal d) : kind_(Kind::Number), n_(new Decimal(std::move(d))) {}
Value::Value(const char* s) : kind_(Kind::String), s_(new std::string(s ? s : "")) {}
Value::Value(std::string s) : kind_(Kind::String), s_(new std::string(std::move(s))) {}
Value::Value(std::string_view s) : kind_(Kind::String), s_(new std::string(s)) {}
Value::Value(ns::Array a) : kind_(Kind::Array), a_(new ns::Array(std::move(a))) {}
Value::Value(ns::Dictionary d) : kind_(Kind::Dictionary), d_(new ns::Dictionary(std::move(d))) {}

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(std::move(other)); }

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        destroy();
        moveFrom(std::move(copy));
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // other may live inside this value (v = v["key"]): take it before destroying.
        Value taken;
        taken.moveFrom(std::move(other));
        destroy();
        moveFrom(std::move(taken));
    }
    return *this;
}

Value::~Value() { destroy(); }

void Value::destroy() {
    switch (kind_) {
        case Kind::Number: delete n_; break;
        case Kind::String: delete s_; break;
        case Kind::Array: delete a_; break;
        case Kind::Dictionary: delete d_; break;
        default: break;
    }
    kind_ = Kind::Missing;
}

void Value::copyFrom(const Value& other) {
    kind_ = other.kind_;
    switch (kind_) {
        case Kind::Boolean: b_ = other.b_; break;
        case Kind::Number: n_ = new Decimal(*other.n_); break;
        case Kind::String: s_ = new std::string(*other.s_); break;
        case Kind::Array: a_ = new ns::Array(*other.a_); break;
        case Kind::Dictionary: d_ = new ns::Dictionary(*other.d_); break;
        default: break;
    }
}

void Value::moveFrom(Value&& other) noexcept {
    kind_ = other.kind_;
    switch (kind_) {
        case Kind::Boolean: b_ = other.b_; break;
        case Kind::Number: n_ = other.n_; break;
        case Kind::String: s_ = other.s_; break;
        case Kind::Array: a_ = other.a_; break;
        case Kind::Dictionary: d_ = other.d_; break;
        default: break;
    }
    other.kind_ = Kind::Missing;
}

const Value& Value::missing() {
    static const Value m{};
    return m;
}

bool Value::boolean() const {
    assert(kind_ == Kind::Boolean);
    return b_;
}
const Decimal& Value::number() const {
    assert(kind_ == Kind::Number);
    return *n_;
}
const std::string& Value::string() const {
    assert(kind_ == Kind::String);
    return *s_;
}
const ns::Array& Value::array() const {
    assert(kind_ == Kind::Array);
    return *a_;
}
ns::Array& Value::array() {
    assert(kind_ == Kind::Array);
    return *a_;
}
const ns::Dictionary& Value::dictionary() const {
    assert(kind_ == Kind::Dictionary);
    return *d_;
}
ns::Dictionary& Value::dictionary() {
    assert(kind_ == Kind::Dictionary);
    return *d_;
}

const Value& Value::operator[](std::string_view key) const {
    if (kind_ != Kind::Dictionary) return missing();
    const Value* v = d_->find(key);
    return v ? *v : missing();
}

const Value& Value::operator[](size_t index) const {
    if (kind_ != Kind::Array || index >= a_->size()) return missing();
    return (*a_)[index];
}

bool Value::contains(std::string_view key) const {
    return kind_ == Kind::Dictionary && d_->contains(key);
}

size_t Value::count() const {
    if (kind_ == Kind::Array) return a_->size();
    if (kind_ == Kind::Dictionary) return d_->size();
    return 0;
}

Value& Value::set(std::string key, Value value) {
    if (kind_ != Kind::Dictionary) *this = ns::Dictionary();
    d_->set(std::move(key), std::move(value));
    return *this;
}

Value& Value::append(Value value) {
    if (kind_ != Kind::Array) *this = ns::Array();
    a_->push_back(std::move(value));
    return *this;
}

namespace {

bool needsQuotesInDescription(const std::string& s) {
    if (s.empty()) return true;
    for (unsigned char c : s) {
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '$' || c == '/' || c >= 0x80))
            return true;
    }
    return false;
}

void describe(const Value& v, int level, std::string& out, bool nested) {
    const std::string pad(static_cast<size_t>(level) * 4, ' ');
    const std::string innerPad(static_cast<size_t>(level + 1) * 4, ' ');
    auto item = [&](const Value& e) {
        if (e.isString() && nested && needsQuotesInDescription(e.string())) {
            out += '"';
            for (char c : e.string()) {
                if (c == '"' || c == '\\') out += '\\';
                out += c;
            }
            out += '"';
        } else {
            describe(e, level + 1, out, true);
        }
    };
    switch (v.kind()) {
        case Value::Kind::Array: {
            out += "(\n";
            const auto& a = v.array();
            for (size_t i = 0; i < a.size(); ++i) {
                out += innerPad;
                item(a[i]);
                out += i + 1 < a.size() ? ",\n" : "\n";
            }
            out += pad + ")";
            break;
        }
        case Value::Kind::Dictionary: {
            out += "{\n";
            for (const auto& [key, value] : v.dictionary()) {
                out += innerPad;
                item(Value(key));
                out += " = ";
                item(value);
                out += ";\n";
            }
            out += pad + "}";
            break;
        }
        default: out += v.description(); break;
    }
}

}  // namespace

std::string Value::description() const {
    switch (kind_) {
        case Kind::Missing: return "(null)";
        case Kind::Null: return "<null>";
        case Kind::Boolean: return b_ ? "1" : "0";
        case Kind::Number: return n_->text();
        case Kind::String: return *s_;
        case Kind::Array:
        case Kind::Dictionary: {
            std::string out;
            describe(*this, 0, out, false);
            return out;
        }
    }
    return {};
}

int Value::intValue() const {
    long long v = longLongValue();
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

long long Value::longLongValue() const {
    switch (kind_) {
        case Kind::Boolean: return b_ ? 1 : 0;
        case Kind::Number: return n_->toInteger();
        case Kind::String: return textLongLongValue(*s_);
        default: return 0;
    }
}

double Value::doubleValue() const {
    switch (kind_) {
        case Kind::Boolean: return b_ ? 1 : 0;
        case Kind::Number: return n_->toDouble();
        case Kind::String: return textDoubleValue(*s_);
        default: return 0;
    }
}

bool Value::boolValue() const {
    switch (kind_) {
        case Kind::Boolean: return b_;
        case Kind::Number: return !n_->isZero();
        case Kind::String: return textBoolValue(*s_);
        default: return false;
    }
}

bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Missing:
        case Kind::Null: return true;
        case Kind::Boolean: return b_ == other.b_;
        case Kind::Number: return *n_ == *other.n_;
        case Kind::String: return *s_ == *other.s_;
        case Kind::Array: return *a_ == *other.a_;
        case Kind::Dictionary: return *d_ == *other.d_;
    }
    return false;
}

// ---------------------------------------------------------------- text conversions

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

size_t skipBlanks(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && isBlank(t[i])) ++i;
    return i;
}

}  // namespace

long long textLongLongValue(std::string_view t) {
    size_t i = skipBlanks(t);
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    unsigned long long v = 0;
    bool overflow = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(t[i] - '0');
        if (v > (static_cast<unsigned long long>(LLONG_MAX) + 1 - digit) / 10) overflow = true;
        else v = v * 10 + digit;
    }
    if (overflow) return negative ? LLONG_MIN : LLONG_MAX;
    if (negative) return v > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MIN : -static_cast<long long>(v);
    return v > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(v);
}

int textIntValue(std::string_view t) {
    long long v = textLongLongValue(t);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double textDoubleValue(std::string_view t) {
    size_t i = skipBlanks(t);
    // Only the decimal form: sign, digits, point, digits, exponent (no hex, no "inf"/"nan").
    size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t mantissa = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    }
    if (i == mantissa || (i == mantissa + 1 && t[mantissa] == '.')) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        size_t digits = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j > digits) i = j;
    }
    std::string number(t.substr(start, i - start));
    return std::strtod(number.c_str(), nullptr);
}

bool textBoolValue(std::string_view t) {
    size_t i = skipBlanks(t);
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    while (i < t.size() && t[i] == '0') ++i;
    if (i >= t.size()) return false;
    char c = t[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

size_t utf16Length(std::string_view s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

std::string utf16Prefix(std::string_view s, size_t wanted) {
    size_t units = 0, i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        size_t u = len == 4 ? 2 : 1;
        if (units + u > wanted) break;
        units += u;
        i += len;
    }
    return std::string(s.substr(0, std::min(i, s.size())));
}

}  // namespace ns
