/*
 * Holds dynamic data: a Value is missing, null, a boolean, number, text, array or dictionary, and
 * containers own their nested values. Dictionary keeps members in insertion order and searches
 * them one by one; its constructors merge repeated keys. Decimal stores decimal digits and an
 * exponent with outer zeros removed, so equality can compare fields. Lookups that find nothing
 * return one shared missing value, which lets them be chained, and the converting readers fall
 * back to 0 or false. Texts are converted by the free functions near the end, which read a leading
 * number and ignore what follows.
 */
#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace ns {

// ---------------------------------------------------------------- Dictionary

Dictionary::Dictionary(std::initializer_list<Member> members) : members_(members) {
    keepLastOfRepeatedKeys();
}

Dictionary::Dictionary(std::vector<Member> members) : members_(std::move(members)) {
    keepLastOfRepeatedKeys();
}

namespace {

// Drawn once per process and then constant, since hashes made with different seeds could not be
// compared. The static initialiser runs once even if several threads arrive together. Two draws
// fill the word because random_device yields 32 bits at a time.
uint64_t hashSeed() {
    static const uint64_t seed = [] {
        std::random_device random;
        return (uint64_t{random()} << 32) | random();
    }();
    return seed;
}

uint64_t load64(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

uint64_t load32(const char* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// The 128-bit product is folded by xoring its halves, so high input bits also reach the low bits
// of the result, which keepLastOfRepeatedKeys masks to get a slot number.
uint64_t mix(uint64_t h, uint64_t word) {
    const unsigned __int128 product = static_cast<unsigned __int128>(h ^ word) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

// Member keys are mostly short: a multiply-fold hash over 8-byte words, seeded once per process
// so that no input can be made to collide on purpose.
uint64_t keyHash(std::string_view key, uint64_t seed) {
    const char* p = key.data();
    size_t n = key.size();
    uint64_t h = seed ^ n;
    if (n >= 8) {
        // Stops with 1 to 8 bytes left; the last load then ends exactly at the end of the key and
        // overlaps the previous word if needed. For 11 bytes the loop reads bytes 0 to 7 and the
        // final load bytes 3 to 10, so nothing outside the key is touched.
        for (; n > 8; p += 8, n -= 8) h = mix(h, load64(p));
        return mix(h, load64(p + n - 8));
    }
    if (n >= 4) return mix(h, (load32(p) << 32) | load32(p + n - 4));
    if (n > 0) {
        const auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
        // First, middle and last byte cover the whole of a key of 1 to 3 bytes: for 2 bytes the
        // positions are 0, 1 and 1. The length in h keeps "a" and "aa" apart although both give
        // the same three bytes.
        return mix(h, (byte(0) << 16) | (byte(n / 2) << 8) | byte(n - 1));
    }
    return mix(h, 0);
}

// The few members of a small dictionary need no more than their length and outer bytes.
uint64_t quickKeyHash(std::string_view key) {
    const char* p = key.data();
    const size_t n = key.size();
    // Keys over 16 bytes that differ only in the middle hash alike, so the caller must still
    // compare the keys themselves. The closing multiplication carries differences into the upper
    // bits, from which the caller takes its bit number.
    uint64_t outer = 0;
    if (n >= 8)
        outer = load64(p) ^ (load64(p + n - 8) * 0xC2B2AE3D27D4EB4Full);
    else if (n >= 4)
        outer = (load32(p) << 32) | load32(p + n - 4);
    else if (n > 0)
        outer = (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
                (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) | static_cast<unsigned char>(p[n - 1]);
    return (outer ^ n) * 0x9E3779B97F4A7C15ull;
}

// Up to this many members, repeated keys are found with one bit per hash value in a word;
// beyond it, with a hash table.
constexpr size_t kGreatestSmallDictionary = 32;

}  // namespace

// Merges members with equal keys: the first keeps its place and gets the value of the last, so {a:
// 1, b: 2, a: 3} becomes {a: 3, b: 2}. Both searches visit the members in order, which makes the
// list of repeated positions ascending, and the compaction at the end relies on that. operator==
// in turn relies on keys being unique.
void Dictionary::keepLastOfRepeatedKeys() {
    const size_t n = members_.size();
    if (n < 2) return;
    std::vector<size_t> repeated;  // positions of later members whose value went to the first
    // Only the value moves; the later key stays readable until the compaction. A third occurrence
    // writes to the first member again, so the last value wins.
    auto takeLater = [&](size_t first, size_t later) {
        members_[first].second = std::move(members_[later].second);
        repeated.push_back(later);
    };
    if (n <= kGreatestSmallDictionary) {
        std::array<uint64_t, kGreatestSmallDictionary> hashes;
        uint64_t seen = 0;
        for (size_t i = 0; i < n; ++i) {
            const std::string_view key = members_[i].first;
            const uint64_t h = quickKeyHash(key);
            // The top six bits of the hash choose one of 64 bits. A clear bit proves that the key
            // is new and saves the inner search; a set bit may come from another key, so hash and
            // key are both compared.
            const uint64_t bit = uint64_t{1} << (h >> 58);
            hashes[i] = h;
            if (seen & bit) {
                for (size_t j = 0; j < i; ++j) {
                    if (hashes[j] == h && members_[j].first == key) {
                        takeLater(j, i);
                        break;
                    }
                }
            }
            seen |= bit;
        }
    } else {
        // Open addressing, at most two thirds full. A slot holds a member's position + 1 (0: free)
        // in its low half (a dictionary holds far fewer than 2^32 members) and the high half of
        // the key's hash in its high half, so that members are only looked at when their hashes
        // agree. The table is kept per thread for the next dictionary, unless it grew large.
        constexpr size_t kKeptSlots = size_t{1} << 12;
        thread_local std::vector<uint64_t> slots;
        const uint64_t seed = hashSeed();
        // A power of two lets a mask stand in for the remainder, and the surplus leaves free
        // slots, so each probe comes to an end. For 33 members, 33 + 16 + 1 = 50 is rounded up to
        // 64 slots.
        const size_t mask = std::bit_ceil(n + n / 2 + 1) - 1;
        // This also clears the entries left by an earlier dictionary on the same thread.
        slots.assign(mask + 1, 0);
        for (size_t i = 0; i < n; ++i) {
            const std::string_view key = members_[i].first;
            const uint64_t hash = keyHash(key, seed);
            const uint64_t tag = hash & ~uint64_t{0xFFFFFFFF};
            for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
                if (slots[slot] == 0) {
                    slots[slot] = tag | (i + 1);
                    break;
                }
                const size_t first = (slots[slot] & 0xFFFFFFFF) - 1;
                if ((slots[slot] & ~uint64_t{0xFFFFFFFF}) == tag && members_[first].first == key) {
                    takeLater(first, i);
                    break;
                }
            }
        }
        if (slots.capacity() > kKeptSlots) std::vector<uint64_t>().swap(slots);
    }
    if (repeated.empty()) return;
    // Closes the gaps in one pass. With repeated positions 2 and 4 among six members, member 3
    // moves to 2, member 4 is skipped, member 5 moves to 3, and the tail from 4 on is erased. kept
    // stays below i, so no member is moved onto itself.
    size_t kept = repeated.front();
    for (size_t i = kept + 1, next = 1; i < n; ++i) {
        if (next < repeated.size() && repeated[next] == i) {
            ++next;
            continue;
        }
        members_[kept++] = std::move(members_[i]);
    }
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(kept), members_.end());
    members_.shrink_to_fit();
}

// The pointer leads into members_, so adding or erasing a member may invalidate it.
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

// A known key keeps its position and gets the new value; a new key goes to the end.
void Dictionary::set(std::string_view key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    members_.emplace_back(key, std::move(value));
}

bool Dictionary::erase(std::string_view key) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.first == key; });
    if (it == members_.end()) return false;
    members_.erase(it);
    return true;
}

// Order does not count. Equal sizes and finding each member in the other dictionary are enough
// because keys are unique on both sides. Each lookup is a linear search, so the cost grows with
// the square of the size.
bool Dictionary::operator==(const Dictionary& other) const {
    if (members_.size() != other.members_.size()) return false;
    for (const auto& m : members_) {
        const Value* v = other.find(m.first);
        if (!v || !(*v == m.second)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- Decimal

Decimal::Decimal(const Decimal& other)
    : exponent_(other.exponent_), negative_(other.negative_), manyDigits_(other.manyDigits_) {
    // A long number needs its own digit string, since assignment deletes digits_ whenever
    // manyDigits_ is set and a shared string would be freed twice.
    if (manyDigits_)
        digits_ = new std::string(*other.digits_);
    else
        mantissa_ = other.mantissa_;
}

Decimal::Decimal(Decimal&& other) noexcept
    : mantissa_(other.mantissa_),
      exponent_(other.exponent_),
      negative_(other.negative_),
      manyDigits_(other.manyDigits_) {
    // mantissa_ and digits_ share storage, so copying mantissa_ has carried a digit pointer over
    // as well. Clearing the flag in the source leaves the string with a single owner.
    other.manyDigits_ = false;
    other.mantissa_ = 0;
}

Decimal& Decimal::operator=(const Decimal& other) {
    // The copy is made in a temporary first, so a failed allocation leaves this number unchanged.
    if (this != &other) *this = Decimal(other);
    return *this;
}

Decimal& Decimal::operator=(Decimal&& other) noexcept {
    if (this != &other) {
        if (manyDigits_) delete digits_;
        mantissa_ = other.mantissa_;
        exponent_ = other.exponent_;
        negative_ = other.negative_;
        manyDigits_ = other.manyDigits_;
        other.manyDigits_ = false;
        other.mantissa_ = 0;
    }
    return *this;
}

// Accepts an optional minus, digits, an optional point followed by digits, and an optional
// exponent; "+1", ".5", "1." and trailing characters are refused, and out is then untouched.
// "1.50e3" starts with exponent -2 + 3 = 1; cutting the last zero raises it to 2, so the result is
// mantissa 15 with exponent 2.
bool Decimal::parse(std::string_view text, Decimal& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto digitsFrom = [&](const char* from) {
        while (from != end && *from >= '0' && *from <= '9') ++from;
        return from;
    };
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    const char* const integer = p;
    const char* const integerEnd = digitsFrom(integer);
    if (integerEnd == integer) return false;
    const char* fraction = integerEnd;
    const char* fractionEnd = integerEnd;
    p = integerEnd;
    if (p != end && *p == '.') {
        fraction = p + 1;
        fractionEnd = digitsFrom(fraction);
        if (fractionEnd == fraction) return false;
        p = fractionEnd;
    }
    int64_t exponent = -(fractionEnd - fraction);
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool expNegative = false;
        if (p != end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
        const char* const expDigits = p;
        // Further digits are skipped once e reaches 100000000, so it stays below 1000000000 and
        // cannot overflow, however long the exponent text is.
        int64_t e = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p)
            if (e < 100000000) e = e * 10 + (*p - '0');
        if (p == expDigits) return false;
        exponent += expNegative ? -e : e;
    }
    if (p != end) return false;
    // The significant digits run from the first non-zero digit of the integer and fraction digits
    // to their last non-zero digit; the zeros cut at the end move into the exponent.
    const char* digits = integer;
    while (digits != integerEnd && *digits == '0') ++digits;
    const char* fractionDigits = fraction;
    if (digits == integerEnd)
        while (fractionDigits != fractionEnd && *fractionDigits == '0') ++fractionDigits;
    const char* fractionDigitsEnd = fractionEnd;
    while (fractionDigitsEnd != fractionDigits && fractionDigitsEnd[-1] == '0') --fractionDigitsEnd;
    const char* digitsEnd = integerEnd;
    if (fractionDigitsEnd == fractionDigits)
        while (digitsEnd != digits && digitsEnd[-1] == '0') --digitsEnd;
    // Zero in any spelling, such as "-0.00e5", becomes the default Decimal, so sign and exponent
    // cannot make two zeros unequal.
    if (digits == digitsEnd && fractionDigits == fractionDigitsEnd) {
        out = Decimal();
        return true;
    }
    exponent += (fractionEnd - fractionDigitsEnd) + (integerEnd - digitsEnd);
    // Keeps the later cast to int32_t in range.
    if (exponent > INT32_MAX / 2 || exponent < INT32_MIN / 2) return false;
    Decimal d;
    const size_t count = static_cast<size_t>((digitsEnd - digits) + (fractionDigitsEnd - fractionDigits));
    if (count <= kGreatestMantissaDigits) {
        uint64_t mantissa = 0;
        for (const char* c = digits; c != digitsEnd; ++c)
            mantissa = mantissa * 10 + static_cast<uint64_t>(*c - '0');
        for (const char* c = fractionDigits; c != fractionDigitsEnd; ++c)
            mantissa = mantissa * 10 + static_cast<uint64_t>(*c - '0');
        d.mantissa_ = mantissa;
    } else {
        // The unique_ptr owns the string while append may still throw; d takes it over only when
        // it is complete.
        auto significant = std::make_unique<std::string>(digits, digitsEnd);
        significant->append(fractionDigits, fractionDigitsEnd);
        d.digits_ = significant.release();
        d.manyDigits_ = true;
    }
    d.exponent_ = static_cast<int32_t>(exponent);
    d.negative_ = negative;
    out = std::move(d);
    return true;
}

Decimal Decimal::fromInteger(long long v) {
    Decimal d;
    if (v == 0) return d;
    d.negative_ = v < 0;
    // Negating in unsigned arithmetic also works for LLONG_MIN, whose magnitude 2^63 does not fit
    // long long.
    uint64_t magnitude = d.negative_ ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // Moves trailing zeros into the exponent as parse does: 1200 becomes 12 with exponent 2. Zero
    // had to return earlier, because this loop would not end on it.
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++d.exponent_;
    }
    d.mantissa_ = magnitude;
    return d;
}
// Infinities and NaN become zero. Going through the shortest text makes 0.1 a mantissa of 1 with
// exponent -1 instead of the long decimal expansion of its binary value.
Decimal Decimal::fromDouble(double v) {
    Decimal d;
    if (!std::isfinite(v)) return d;
    // The shortest text that reads back to the same double ("1e+20" included).
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, v);
    Decimal::parse(std::string_view(text, static_cast<size_t>(written.ptr - text)), d);
    return d;
}

std::string Decimal::digits() const {
    return manyDigits_ ? *digits_ : std::to_string(mantissa_);
}

// Zero counts as one digit, in line with digits() giving "0" for it.
size_t Decimal::digitCount() const {
    if (manyDigits_) return digits_->size();
    size_t count = 1;
    for (uint64_t m = mantissa_; m >= 10; m /= 10) ++count;
    return count;
}

// Uses plain notation unless that takes more than 64 integer digits or more than 64 zeros right
// after the point. n digits with exponent e put the point after n + e digits: 12345 with -2 gives
// "123.45", 5 with -3 gives "0.005", and 12 with 100 gives "1.2e101".
std::string Decimal::text() const {
    if (isZero()) return "0";
    const std::string digits = this->digits();
    std::string out;
    if (negative_) out.push_back('-');
    const int64_t n = static_cast<int64_t>(digits.size());
    const int64_t e = exponent_;
    if (e >= 0) {
        if (n + e > 64)
            return out + digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + "e" +
                   std::to_string(n - 1 + e);
        out += digits;
        out.append(static_cast<size_t>(e), '0');
        return out;
    }
    const int64_t pointAt = n + e;  // digits before the decimal point
    if (pointAt > 0) {
        out.append(digits, 0, static_cast<size_t>(pointAt));
        out.push_back('.');
        out.append(digits, static_cast<size_t>(pointAt), std::string::npos);
        return out;
    }
    if (-pointAt > 64)
        return out + digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + "e" +
               std::to_string(n - 1 + e);
    out += "0.";
    out.append(static_cast<size_t>(-pointAt), '0');
    out += digits;
    return out;
}

namespace {
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
}  // namespace

double Decimal::toDouble() const {
    // A mantissa and a power of ten that are both exact doubles give the correctly rounded
    // value in one operation.
    if (!manyDigits_ && mantissa_ <= (uint64_t{1} << 53) && exponent_ >= -22 && exponent_ <= 22) {
        const double m = static_cast<double>(mantissa_);
        const double v =
            exponent_ >= 0 ? m * kExactPowersOfTen[exponent_] : m / kExactPowersOfTen[-exponent_];
        return negative_ ? -v : v;
    }
    // strtod does the rounding for all other numbers. The text has no decimal point, so the point
    // character of the current locale does not matter.
    const std::string t = (negative_ ? "-" : "") + digits() + "e" + std::to_string(exponent_);
    return std::strtod(t.c_str(), nullptr);
}

// Cuts the fraction off toward zero and answers with the nearest long long limit when the number
// is out of range.
long long Decimal::toInteger() const {
    if (isZero()) return 0;
    const long long saturated = negative_ ? LLONG_MIN : LLONG_MAX;
    unsigned long long v = 0;
    if (!manyDigits_) {
        v = mantissa_;
        if (exponent_ < 0) {
            // Each division drops one digit, and the loop ends when v reaches 0, so even a hugely
            // negative exponent takes at most 20 steps.
            for (int32_t e = exponent_; e < 0 && v != 0; ++e) v /= 10;
        } else {
            for (int32_t e = 0; e < exponent_; ++e) {
                if (v > ULLONG_MAX / 10) return saturated;
                v *= 10;
            }
        }
    } else {
        const std::string& digits = *digits_;
        const int64_t n = static_cast<int64_t>(digits.size());
        const int64_t intDigits = n + exponent_;
        if (intDigits <= 0) return 0;
        // The first digit is not zero, so 20 or more integer digits are beyond long long. Up to 19
        // digits fit unsigned long long, and the final comparison settles the rest.
        if (intDigits > 19) return saturated;
        for (int64_t i = 0; i < intDigits; ++i) {
            const int digit = i < n ? digits[static_cast<size_t>(i)] - '0' : 0;
            if (v > (ULLONG_MAX - static_cast<unsigned>(digit)) / 10) return saturated;
            v = v * 10 + static_cast<unsigned>(digit);
        }
    }
    // v - 1 is negated instead of v, so that 2^63 gives -(2^63 - 1) - 1 = LLONG_MIN without
    // overflow. For v = 0, as left by -0.5, the unsigned wrap converts to -1 and the result is 0.
    if (negative_)
        return v > static_cast<unsigned long long>(LLONG_MAX) + 1 ? LLONG_MIN
                                                                  : -static_cast<long long>(v - 1) - 1;
    return v > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(v);
}

// Comparing fields is enough because trailing zeros sit in the exponent: "100" and "1e2" both
// parse to mantissa 1 with exponent 2.
bool Decimal::operator==(const Decimal& other) const {
    if (negative_ != other.negative_ || exponent_ != other.exponent_ || manyDigits_ != other.manyDigits_)
        return false;
    return manyDigits_ ? *digits_ == *other.digits_ : mantissa_ == other.mantissa_;
}

// ---------------------------------------------------------------- Value

Value Value::null() {
    Value v;
    v.kind_ = Kind::Null;
    return v;
}

Value::Value(bool b) : b_(b), kind_(Kind::Boolean) {}
Value::Value(int v) : Value(Decimal::fromInteger(v)) {}
Value::Value(long v) : Value(Decimal::fromInteger(v)) {}
Value::Value(long long v) : Value(Decimal::fromInteger(v)) {}
Value::Value(unsigned v) : Value(Decimal::fromInteger(static_cast<long long>(v))) {}
Value::Value(unsigned long v) : Value(Decimal::fromInteger(static_cast<long long>(v))) {}
Value::Value(double v) : Value(Decimal::fromDouble(v)) {}
Value::Value(Decimal d) : n_(std::move(d)), kind_(Kind::Number) {}
// A null pointer gives the empty text, not a null or missing value.
Value::Value(const char* s) : s_(s ? s : ""), kind_(Kind::String) {}
Value::Value(ns::Array a) : a_(new ns::Array(std::move(a))), kind_(Kind::Array) {}
Value::Value(ns::Dictionary d) : d_(new ns::Dictionary(std::move(d))), kind_(Kind::Dictionary) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

// The copy is made before the old content goes, because other may be nested inside this value, as
// in v = v[0], and destroying first would free it. A copy that throws also leaves this value as it
// was.
Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        destroy();
        moveFrom(std::move(copy));
    }
    return *this;
}

namespace {
// Containers nested deeper than this are destroyed level by level instead of by recursion.
constexpr unsigned kGreatestRecursiveDestroy = 128;
}  // namespace

// Releasing a container destroys its elements, which leads back here once per level. The counter,
// one per thread, tracks that depth; from 128 on the rest is taken apart with a list on the heap
// instead of the call stack.
void Value::destroy() noexcept {
    if (!isContainer()) {
        releaseStorage();
        return;
    }
    thread_local unsigned containersBeingDestroyed = 0;
    if (containersBeingDestroyed >= kGreatestRecursiveDestroy) {
        destroyLevelByLevel();
        return;
    }
    ++containersBeingDestroyed;
    releaseStorage();
    --containersBeingDestroyed;
}

// The nested containers are taken out before this one goes, and then each of them likewise, so
// that a value nested however deep never recurses once per level.
void Value::destroyLevelByLevel() noexcept {
    std::vector<Value> nested;
    moveNestedContainersInto(nested);
    releaseStorage();
    while (!nested.empty()) {
        // Taken out of the list before its children are added, because push_back may reallocate
        // the list and leave a reference to the element dangling.
        Value inner(std::move(nested.back()));
        nested.pop_back();
        inner.moveNestedContainersInto(nested);
        inner.releaseStorage();
    }
}

void Value::moveNestedContainersInto(std::vector<Value>& nested) noexcept {
    auto take = [&](Value& v) {
        // Scalars and empty containers stay behind: releasing them goes no deeper, and leaving
        // them out keeps the list short.
        if (v.isContainer() && v.count() != 0) nested.push_back(std::move(v));
    };
    if (kind_ == Kind::Array) {
        for (Value& element : *a_) take(element);
    } else if (kind_ == Kind::Dictionary) {
        for (auto& member : d_->members_) take(member.second);
    }
}

// Expects no live content in this value. Numbers and texts are built in place with placement new,
// containers are copied with all they hold, and kind_ is set last, once the matching member
// exists.
void Value::copyFrom(const Value& other) {
    switch (other.kind_) {
        case Kind::Boolean:
            b_ = other.b_;
            break;
        case Kind::Number:
            new (&n_) Decimal(other.n_);
            break;
        case Kind::String:
            new (&s_) PackedString(other.s_);
            break;
        case Kind::Array:
            a_ = new ns::Array(*other.a_);
            break;
        case Kind::Dictionary:
            d_ = new ns::Dictionary(*other.d_);
            break;
        default:
            break;
    }
    kind_ = other.kind_;
}

const Value& Value::missing() {
    static const Value m{};
    return m;
}

// The right kind is a precondition of this and the other typed accessors, checked only by assert
// and therefore not in builds with NDEBUG. Callers test the kind first or use a converting reader
// such as boolValue.
bool Value::boolean() const {
    assert(kind_ == Kind::Boolean);
    return b_;
}
const Decimal& Value::number() const {
    assert(kind_ == Kind::Number);
    return n_;
}
// The view points into this value, so it must not be used after the value is changed or destroyed.
std::string_view Value::string() const {
    assert(kind_ == Kind::String);
    return s_.view();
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

// A wrong kind and an absent key both give missing(), which is itself not a dictionary, so
// v["a"]["b"] needs no check between the steps. The reference holds only until the dictionary
// changes.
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

// Any other kind is first replaced by an empty dictionary, which drops the former content. value
// is a separate object by then, so it may have been copied from inside this one. append treats
// arrays likewise.
Value& Value::set(std::string_view key, Value value) {
    if (kind_ != Kind::Dictionary) *this = ns::Dictionary();
    d_->set(key, std::move(value));
    return *this;
}

Value& Value::append(Value value) {
    if (kind_ != Kind::Array) *this = ns::Array();
    a_->push_back(std::move(value));
    return *this;
}

namespace {

// Bytes from 0x80 up, which make up non-ASCII characters, need no quotes by themselves. The loop
// variable must be unsigned char, since std::isalnum is undefined for negative values other than
// EOF.
bool needsQuotesInDescription(std::string_view s) {
    if (s.empty()) return true;
    for (unsigned char c : s) {
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '$' || c == '/' || c >= 0x80)) return true;
    }
    return false;
}

// Writes containers with four spaces of indentation per level and leaves scalars to description().
// That method calls back here only for containers, so the two cannot call each other without end.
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
                // The key is wrapped in a temporary Value so that it takes the same path as a text
                // value.
                item(Value(key.view()));
                out += " = ";
                item(value);
                out += ";\n";
            }
            out += pad + "}";
            break;
        }
        default:
            out += v.description();
            break;
    }
}

}  // namespace

std::string Value::description() const {
    switch (kind_) {
        case Kind::Missing:
            return "(null)";
        case Kind::Null:
            return "<null>";
        case Kind::Boolean:
            return b_ ? "1" : "0";
        case Kind::Number:
            return n_.text();
        case Kind::String:
            return std::string(s_.view());
        case Kind::Array:
        case Kind::Dictionary: {
            std::string out;
            describe(*this, 0, out, false);
            return out;
        }
    }
    return {};
}

// Limits instead of wrapping: 3000000000 gives 2147483647.
int Value::intValue() const {
    long long v = longLongValue();
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

long long Value::longLongValue() const {
    switch (kind_) {
        case Kind::Boolean:
            return b_ ? 1 : 0;
        case Kind::Number:
            return n_.toInteger();
        case Kind::String:
            return textLongLongValue(s_.view());
        default:
            return 0;
    }
}

double Value::doubleValue() const {
    switch (kind_) {
        case Kind::Boolean:
            return b_ ? 1 : 0;
        case Kind::Number:
            return n_.toDouble();
        case Kind::String:
            return textDoubleValue(s_.view());
        default:
            return 0;
    }
}

// A number is true when it is not zero, so 0.5 is true although longLongValue cuts it to 0.
bool Value::boolValue() const {
    switch (kind_) {
        case Kind::Boolean:
            return b_;
        case Kind::Number:
            return !n_.isZero();
        case Kind::String:
            return textBoolValue(s_.view());
        default:
            return false;
    }
}

// Kinds must match before contents are compared, so true differs from 1, and 1 from "1". Arrays
// compare in order, dictionaries regardless of it.
bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Missing:
        case Kind::Null:
            return true;
        case Kind::Boolean:
            return b_ == other.b_;
        case Kind::Number:
            return n_ == other.n_;
        case Kind::String:
            return s_ == other.s_;
        case Kind::Array:
            return *a_ == *other.a_;
        case Kind::Dictionary:
            return *d_ == *other.d_;
    }
    return false;
}

// ---------------------------------------------------------------- text conversions

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

size_t skipBlanks(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && isBlank(t[i])) ++i;
    return i;
}

}  // namespace

// Reads blanks, one sign and the digits after it, then ignores the rest: " -12ab" gives -12 and
// "ab" gives 0. Numbers out of range give the nearest limit.
long long textLongLongValue(std::string_view t) {
    size_t i = skipBlanks(t);
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    unsigned long long v = 0;
    bool overflow = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(t[i] - '0');
        // Lets v grow up to 2^63, the magnitude of LLONG_MIN. At v = 922337203685477580 the digit
        // 8 still passes, as (2^63 - 8) / 10 equals v; for the digit 9 the bound is one lower, so
        // it counts as overflow.
        if (v > (static_cast<unsigned long long>(LLONG_MAX) + 1 - digit) / 10)
            overflow = true;
        else
            v = v * 10 + digit;
    }
    if (overflow) return negative ? LLONG_MIN : LLONG_MAX;
    if (negative)
        return v > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MIN : -static_cast<long long>(v);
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
    // Nothing read, or only a point, is no number. ".5" and "5." pass, as each has a digit beside
    // the point.
    if (i == mantissa || (i == mantissa + 1 && t[mantissa] == '.')) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        size_t digits = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        // The exponent is taken only when it has digits, so "2e" and "2e+" read as 2.
        if (j > digits) i = j;
    }
    // strtod needs a terminating zero, which a view does not promise. The copy also ends where the
    // accepted form ends, so "0x10" is read as 0.
    std::string number(t.substr(start, i - start));
    return std::strtod(number.c_str(), nullptr);
}

// Decides by the first character after blanks, one sign and any zeros: "007", "-1" and "Yes" are
// true, while "000", "no" and the empty text are false.
bool textBoolValue(std::string_view t) {
    size_t i = skipBlanks(t);
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    while (i < t.size() && t[i] == '0') ++i;
    if (i >= t.size()) return false;
    char c = t[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Expects valid UTF-8, as the length of a character is taken from its first byte alone. Characters
// of four bytes lie above U+FFFF and need a surrogate pair, hence two units; shorter ones take
// one.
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
        // A character whose two units would cross the limit is left out whole: "a" followed by a
        // four-byte character gives just "a" for wanted = 2.
        if (units + u > wanted) break;
        units += u;
        i += len;
    }
    // A sequence cut short at the end of s can carry i past its size, so the length is limited
    // here.
    return std::string(s.substr(0, std::min(i, s.size())));
}

}  // namespace ns
