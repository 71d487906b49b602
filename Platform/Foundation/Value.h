#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Foundation/PackedString.h"

namespace ns {

class Value;
using Array = std::vector<Value>;

// A dictionary that keeps its members in insertion order; a repeated key replaces the earlier value.
class Dictionary {
public:
    using Member = std::pair<PackedString, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Member> members);
    // Takes members in order, as a reader meets them: a repeated key keeps its first place and
    // its last value. Linear in the number of members.
    explicit Dictionary(std::vector<Member> members);

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    void set(std::string_view key, Value value);
    bool erase(std::string_view key);
    void reserve(size_t n);
    size_t size() const;
    bool empty() const;
    void clear();

    std::vector<Member>::const_iterator begin() const;
    std::vector<Member>::const_iterator end() const;
    const std::vector<Member>& members() const { return members_; }

    bool operator==(const Dictionary& other) const;

private:
    friend class Value;  // takes nested containers apart when a value goes
    void keepLastOfRepeatedKeys();

    std::vector<Member> members_;
};

// A base-10 number kept exactly as written: digits, sign and decimal exponent (value = digits x 10^exponent).
class Decimal {
public:
    Decimal() noexcept : mantissa_(0) {}
    Decimal(const Decimal& other);
    Decimal(Decimal&& other) noexcept;
    Decimal& operator=(const Decimal& other);
    Decimal& operator=(Decimal&& other) noexcept;
    ~Decimal() {
        if (manyDigits_) delete digits_;
    }

    // Reads a JSON-style number text ("-12.50e3"). Returns false when the text is not a number.
    static bool parse(std::string_view text, Decimal& out);
    static Decimal fromInteger(long long v);
    static Decimal fromDouble(double v);

    bool negative() const { return negative_; }
    std::string digits() const;  // no leading zeros; "0" for zero
    size_t digitCount() const;
    int32_t exponent() const { return exponent_; }
    bool isZero() const { return !manyDigits_ && mantissa_ == 0; }

    // Plain decimal text without exponent where reasonable: "1000", "0.0015", "-2.5".
    std::string text() const;
    double toDouble() const;
    // Truncates toward zero and saturates at the limits of the type.
    long long toInteger() const;

    bool operator==(const Decimal& other) const;

private:
    // Up to 19 significant digits are held as their number, more as their text.
    static constexpr size_t kGreatestMantissaDigits = 19;
    union {
        uint64_t mantissa_;
        std::string* digits_;
    };
    int32_t exponent_ = 0;
    bool negative_ = false;
    bool manyDigits_ = false;
};

// The value model of JSON texts, service replies and saved settings.
// A default Value is "missing" (what a lookup of an absent key gives); Null is the null object.
class Value {
public:
    enum class Kind : uint8_t { Missing, Null, Boolean, Number, String, Array, Dictionary };

    Value() noexcept {}
    static Value null();
    Value(bool b);
    Value(int v);
    Value(long v);
    Value(long long v);
    Value(unsigned v);
    Value(unsigned long v);
    Value(double v);
    Value(Decimal d);
    Value(const char* s);
    Value(const std::string& s);
    Value(std::string_view s);
    Value(ns::Array a);
    Value(ns::Dictionary d);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Kind kind() const { return kind_; }
    bool isMissing() const { return kind_ == Kind::Missing; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isDictionary() const { return kind_ == Kind::Dictionary; }

    // Direct access; calling the wrong one is a programming error (asserted).
    bool boolean() const;
    const Decimal& number() const;
    std::string_view string() const;
    const ns::Array& array() const;
    ns::Array& array();
    const ns::Dictionary& dictionary() const;
    ns::Dictionary& dictionary();

    // Lookups that never fail: a missing key, an index out of range or a value of another kind
    // gives the missing value.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](size_t index) const;
    const Value& operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }
    bool contains(std::string_view key) const;
    // Number of elements of an array or members of a dictionary, else 0.
    size_t count() const;

    // Mutators that turn a missing value into a dictionary or array first.
    Value& set(std::string_view key, Value value);
    Value& append(Value value);

    // The "%@" text: missing "(null)", null "<null>", true "1", false "0", numbers in decimal,
    // texts as they are, arrays and dictionaries in the platform's description format.
    std::string description() const;

    // The platform's conversions: texts are read as a prefix (leading blanks, sign, digits; junk
    // after them ignored); numbers and booleans convert by value; anything else gives 0 / false.
    int intValue() const;
    long long longLongValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    double doubleValue() const;
    bool boolValue() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value& missing();

private:
    bool ownsStorage() const { return kind_ >= Kind::Number; }
    bool isContainer() const { return kind_ >= Kind::Array; }
    void destroy() noexcept;
    void destroyLevelByLevel() noexcept;
    void releaseStorage() noexcept;
    void moveNestedContainersInto(std::vector<Value>& nested) noexcept;
    void copyFrom(const Value& other);
    void moveFrom(Value&& other) noexcept;

    // Scalars and texts are held in place (a text of up to 15 bytes and a number of up to 19
    // digits need no allocation of their own); containers on the heap.
    union {
        bool b_;
        Decimal n_;
        PackedString s_;
        ns::Array* a_;
        ns::Dictionary* d_;
    };
    Kind kind_ = Kind::Missing;
};

// Text conversions with the platform's prefix reading rules.
int textIntValue(std::string_view text);
long long textLongLongValue(std::string_view text);
double textDoubleValue(std::string_view text);
bool textBoolValue(std::string_view text);

// Length of a UTF-8 text in UTF-16 code units, as the platform counts characters.
size_t utf16Length(std::string_view utf8);
// The first n UTF-16 units of a UTF-8 text (a surrogate pair is never split).
std::string utf16Prefix(std::string_view utf8, size_t units);

// Defined here, where Value is complete (clang instantiates the vector members at once).
inline Value::Value(Value&& other) noexcept {
    moveFrom(std::move(other));
}
inline Value::Value(std::string_view s) : s_(s), kind_(Kind::String) {}
inline Value::Value(const std::string& s) : Value(std::string_view(s)) {}
inline Value::~Value() {
    if (kind_ == Kind::String)
        s_.~PackedString();
    else if (ownsStorage())
        destroy();
}
inline Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    if (isContainer()) {
        // other may live inside this value (v = v["key"]): take it before destroying.
        Value taken(std::move(other));
        destroy();
        moveFrom(std::move(taken));
    } else {
        releaseStorage();
        moveFrom(std::move(other));
    }
    return *this;
}
inline void Value::moveFrom(Value&& other) noexcept {
    switch (other.kind_) {
        case Kind::Missing:
        case Kind::Null:
            break;
        case Kind::Boolean:
            b_ = other.b_;
            break;
        case Kind::Number:
            new (&n_) Decimal(std::move(other.n_));
            break;
        case Kind::String:
            new (&s_) PackedString(std::move(other.s_));
            break;
        case Kind::Array:
            a_ = std::exchange(other.a_, nullptr);
            break;
        case Kind::Dictionary:
            d_ = std::exchange(other.d_, nullptr);
            break;
    }
    kind_ = other.kind_;
    other.releaseStorage();
}
// Destroys what this value holds as it stands (nested containers included).
inline void Value::releaseStorage() noexcept {
    switch (kind_) {
        case Kind::Missing:
        case Kind::Null:
        case Kind::Boolean:
            break;
        case Kind::Number:
            n_.~Decimal();
            break;
        case Kind::String:
            s_.~PackedString();
            break;
        case Kind::Array:
            delete a_;
            break;
        case Kind::Dictionary:
            delete d_;
            break;
    }
    kind_ = Kind::Missing;
}
inline void Dictionary::reserve(size_t n) {
    members_.reserve(n);
}
inline size_t Dictionary::size() const {
    return members_.size();
}
inline bool Dictionary::empty() const {
    return members_.empty();
}
inline void Dictionary::clear() {
    members_.clear();
}
inline std::vector<Dictionary::Member>::const_iterator Dictionary::begin() const {
    return members_.begin();
}
inline std::vector<Dictionary::Member>::const_iterator Dictionary::end() const {
    return members_.end();
}

}  // namespace ns
