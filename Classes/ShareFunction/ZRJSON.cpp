/*
 * Reads JSON text into values and writes values as JSON. Reading passes over the text twice: the
 * first pass counts the values of the containers so that their vectors can be made with room, the
 * second builds the values on an explicit stack of open containers instead of recursing. The
 * scratch memory for this is kept per thread between texts, while the cursor and the key being
 * read belong to the reader. Failures travel as a ZRJSONError that the outer containers wrap on
 * the way out. Writing recurses through the containers and appends to one string.
 */
#include "Classes/ShareFunction/ZRJSON.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <tuple>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// These numbers reach callers inside ZRJSONError, so renumbering them changes what callers see.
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

// The limit in both directions for the exponent of a number written with one digit before the
// point; scanNumber applies it.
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
        // SSE2 has no unsigned byte comparison, so the larger of byte and 0x1F is compared with
        // 0x1F: equal for 0x00 to 0x1F, different for a UTF-8 byte such as 0xE4.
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

// Bytes 9 to 13 take in vertical tab and form feed too, which the JSON grammar does not list. The
// block search in endOfWhiteSpace must accept the same set.
inline bool isWhiteSpace(unsigned char b) {
    return b == ' ' || (b >= '\t' && b <= '\r');
}

// The first byte at or after from that is not white space, or end.
inline const char* endOfWhiteSpace(const char* from, const char* end) {
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lastControlBlank = _mm_set1_epi8('\r' - '\t');
    while (end - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        // Subtracting the tab moves 9 to 13 down to 0 to 4 and wraps lower bytes round to high
        // values (8 becomes 0xFF), so one test against 4 covers the range.
        const __m128i fromTab = _mm_sub_epi8(bytes, tab);
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(fromTab, lastControlBlank), lastControlBlank);
        const __m128i white = _mm_or_si128(_mm_cmpeq_epi8(bytes, blank), control);
        const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(white)) & 0xFFFF;
        if (others) return from + __builtin_ctz(others);
        from += 16;
    }
#endif
    while (from != end && isWhiteSpace(static_cast<unsigned char>(*from))) ++from;
    return from;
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

// Overwrites the error held so far, its cause included; wrap is the one that keeps it. The false
// lets a caller return the failure in one statement.
bool fail(ZRJSONError& error, int code, std::string description) {
    error = ZRJSONError(code, std::move(description));
    return false;
}

// For the scanners that return a value: the missing value stands for failure. JSON null is a value
// of its own kind, so the two don't mix.
ns::Value failed(ZRJSONError& error, int code, std::string description) {
    fail(error, code, std::move(description));
    return {};
}

// Replaces error by a new one that carries it as its cause.
bool wrap(ZRJSONError& error, int code, std::string description) {
    // The old error is moved into the shared cause before the assignment replaces it, so the chain
    // grows outwards and the caller gets the outermost layer.
    error = ZRJSONError(code, std::move(description), std::make_shared<ZRJSONError>(std::move(error)));
    return false;
}

std::string withHexCode(const char* format, unsigned code) {
    char text[64];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

// The code's size picks one to four bytes: 0x20AC falls in the third range and gives E2 82 AC. The
// caller has already refused lone surrogates, which must not be encoded.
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

void report(ZRJSONError* out, ZRJSONError&& error) {
    if (out) *out = std::move(error);
}

// Where five kinds of bytes stand in a block of 64 bytes, one bit per byte.
struct BlockBytes {
    uint64_t quotes = 0, backslashes = 0, commas = 0, openings = 0, closings = 0;
};

// Reads 64 bytes whatever the text holds, so the caller has to pad a shorter last block. Bit i of
// each mask stands for block[i].
inline BlockBytes classify(const char* block) {
    BlockBytes found;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lowerCase = _mm_set1_epi8(0x20);  // '[' and ']' with this bit are '{' and '}'
    const __m128i openBrace = _mm_set1_epi8('{');
    const __m128i closeBrace = _mm_set1_epi8('}');
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const __m128i folded = _mm_or_si128(bytes, lowerCase);
        auto bits = [part](__m128i mask) {
            return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(mask))) << (16 * part);
        };
        found.quotes |= bits(_mm_cmpeq_epi8(bytes, quote));
        found.backslashes |= bits(_mm_cmpeq_epi8(bytes, backslash));
        found.commas |= bits(_mm_cmpeq_epi8(bytes, comma));
        found.openings |= bits(_mm_cmpeq_epi8(folded, openBrace));
        found.closings |= bits(_mm_cmpeq_epi8(folded, closeBrace));
    }
#else
    for (int i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        const char b = block[i];
        if (b == '"') found.quotes |= bit;
        if (b == '\\') found.backslashes |= bit;
        if (b == ',') found.commas |= bit;
        if ((b | 0x20) == '{') found.openings |= bit;
        if ((b | 0x20) == '}') found.closings |= bit;
    }
#endif
    return found;
}

// Each bit set from a set bit of x up to the next one, that one left out: with x the quotation
// marks of a block, the bytes inside strings (opening marks included).
inline uint64_t prefixXor(uint64_t x) {
    // With the shifts 1, 2, 4 up to 32, each bit becomes the parity of all marks at or below it.
    // Marks at bits 2 and 5 (100100) give bits 2 to 4 (011100).
    for (int shift = 1; shift < 64; shift *= 2) x ^= x << shift;
    return x;
}

}  // namespace

// An array or object being read: its elements or members so far, in a vector made with room for
// all of them, and the key it goes under in the object that holds it.
struct ZRJSON::OpenContainer {
    bool object = false;
    // Kept here because the members read inside this container overwrite pendingKey_ and
    // decodedKey_.
    ns::PackedString key;
    ns::Array elements;
    std::vector<ns::Dictionary::Member> members;
};

// Ties the two passes together: counting appends to sizes at each opening bracket, and open()
// steps nextSize at each one it reads. Both must go through the brackets in the same order, or
// containers get each other's counts.
struct ZRJSON::ReadScratch {
    // The number of values of each container of the text, in the order in which they open.
    std::vector<uint32_t> sizes;
    size_t nextSize = 0;
    size_t depthLimit = SIZE_MAX;
    std::vector<size_t> counting;  // the containers open while counting, by their place in sizes
    // The containers open while reading, the innermost at depth - 1; those beyond depth are empty,
    // kept for the next ones.
    std::vector<OpenContainer> open;
    size_t depth = 0;

    // Counts the values of every container: the commas at its level, and one more unless it is
    // empty. The counts of a text that is no JSON may be wrong; they only size the containers, and
    // reading stays right whatever they say. Counting stops at a nesting deeper than maxDepth (0: no
    // limit), which the reading refuses anyway: the containers after it go uncounted.
    void countContainerSizes(const char* text, const char* end, size_t maxDepth) {
        sizes.clear();
        counting.clear();
        nextSize = 0;
        depthLimit = maxDepth == 0 ? SIZE_MAX : maxDepth;
        bool inString = false;  // at the start of the block
        bool escaped = false;   // the block's first byte is escaped
        char tail[64];
        // counting may grow to depthLimit + 1 entries, the last being the container that is too
        // deep, and that ends the loop.
        for (const char* block = text; block < end && counting.size() <= depthLimit; block += 64) {
            const char* bytes = block;
            if (end - block < 64) {  // the last bytes, padded with blanks
                std::memset(tail, ' ', sizeof tail);
                std::memcpy(tail, block, static_cast<size_t>(end - block));
                bytes = tail;
            }
            const BlockBytes found = classify(bytes);
            const uint64_t structure = found.commas | found.openings | found.closings;
            if (!found.backslashes && !escaped) {
                // Without escapes every quotation mark opens or closes a string, so parity alone
                // tells inside from outside. It is inverted when the previous block ended inside a
                // string, and the top bit carries the state on to the next block.
                const uint64_t inside = prefixXor(found.quotes) ^ (inString ? ~uint64_t{0} : 0);
                inString = inside >> 63;
                for (uint64_t at = structure & ~inside; at; at &= at - 1)
                    count(block, __builtin_ctzll(at), bytes[__builtin_ctzll(at)]);
                continue;
            }
            // Escapes: byte by byte through the marks.
            uint64_t marks = found.quotes | found.backslashes | structure;
            // The backslash that escapes this byte was the last byte of the block before, so the
            // byte's own mark must not count.
            if (escaped) marks &= ~uint64_t{1};
            escaped = false;
            for (uint64_t at = marks; at; at &= at - 1) {
                const int i = __builtin_ctzll(at);
                const char b = bytes[i];
                if (b == '\\') {
                    // A backslash outside a string escapes nothing; the reading will refuse it.
                    if (!inString) continue;
                    if (i == 63) {
                        escaped = true;
                    } else if (at & (uint64_t{1} << (i + 1))) {
                        // Taking out the next mark makes the escaped byte plain. In \" the
                        // quotation mark no longer closes the string; in \\" the second backslash
                        // goes, and the quotation mark after it does close it.
                        at &= ~(uint64_t{1} << (i + 1));
                    }
                } else if (b == '"') {
                    inString = !inString;
                } else if (!inString) {
                    count(block, i, b);
                }
            }
        }
    }

    // A comma or bracket at block[i], outside strings.
    void count(const char* block, int i, char b) {
        // block must point into the text itself and not into the padded copy, because the look
        // back for an opening bracket may cross into earlier blocks. It can't run off the front:
        // with a container open, its bracket stops the walk at the latest.
        if (b == ',') {
            // Stopping at the maximum keeps the count from wrapping round to 0.
            if (!counting.empty() && sizes[counting.back()] < UINT32_MAX) ++sizes[counting.back()];
        } else if ((b | 0x20) == '{') {
            if (counting.size() > depthLimit) return;
            counting.push_back(sizes.size());
            // One more than the commas to come: [1,2,3] has two and ends at 3. A closing bracket
            // puts an empty container back to 0.
            sizes.push_back(1);
        } else if (!counting.empty()) {
            // Empty when only blanks stand between it and its opening bracket.
            const char* before = block + i - 1;
            while (isWhiteSpace(static_cast<unsigned char>(*before))) --before;
            if ((*before | 0x20) == '{') sizes[counting.back()] = 0;
            counting.pop_back();
        }
    }

    // Lets go of what one text needed beyond what ordinary texts need.
    void trim() {
        // Up to 65536 counts of four bytes (256 KiB) and 64 levels stay for the next text.
        // Clearing a vector keeps its memory, hence the swaps with an empty one. Cutting open back
        // relies on depth being 0, as it is once scanValue has returned.
        constexpr size_t kKeptContainers = 1 << 16;
        constexpr size_t kKeptDepth = 64;
        if (sizes.capacity() > kKeptContainers) std::vector<uint32_t>().swap(sizes);
        if (counting.capacity() > kKeptDepth) std::vector<size_t>().swap(counting);
        if (open.size() > kKeptDepth) {
            open.resize(kKeptDepth);
            open.shrink_to_fit();
        }
    }

    // Drops the containers still open.
    void abandonOpen() {
        // Slots are reused without being cleared, so elements left from a failed text would turn
        // up in the next container opened at that depth. closeInnermost empties its slot itself.
        for (size_t i = 0; i < depth; ++i) open[i] = OpenContainer();
        depth = 0;
    }
};

// ---------------------------------------------------------------- reading

inline void ZRJSON::skipWhiteSpace() {
    // In compact JSON no blank stands here, and this one test spares it the block search. The
    // first byte is then known to be blank, so the search starts after it.
    if (c_ != end_ && isWhiteSpace(static_cast<unsigned char>(*c_))) c_ = endOfWhiteSpace(c_ + 1, end_);
}

// Starts after the opening quotation mark. A string without escapes comes back in plain, a view
// into the text that holds only as long as the text does; one with escapes is decoded into text
// and plain gets a null pointer. Callers must ask for plain.data() and not for emptiness, as "" is
// an empty view with a pointer.
inline bool ZRJSON::scanRestOfString(std::string_view& plain, std::string& text, ZRJSONError& error) {
    const char* run = c_;
    c_ = endOfRun(c_, end_);
    if (c_ != end_ && *c_ == '"') {
        plain = std::string_view(run, static_cast<size_t>(c_ - run));
        ++c_;
        return true;
    }
    plain = std::string_view();
    // Assigned, not appended: for keys the buffer is decodedKey_, which may still hold an earlier
    // key.
    text.assign(run, static_cast<size_t>(c_ - run));
    return scanRestOfEscapedString(text, error);
}

std::optional<ns::Value> ZRJSON::objectWithString(std::optional<std::string_view> text, ZRJSONError* error) {
    return objectWithString(text, false, error);
}

std::optional<ns::Value> ZRJSON::fragmentWithString(std::optional<std::string_view> text,
                                                    ZRJSONError* error) {
    return objectWithString(text, true, error);
}

// The checks run in order: one value is read, nothing but blanks may follow, and only then is its
// kind judged. With scalars disallowed, "1 2" is therefore reported as garbage and "1" as no JSON.
// An absent text has a code of its own, while an empty one fails in startValue as an unexpected
// end.
std::optional<ns::Value> ZRJSON::objectWithString(std::optional<std::string_view> text, bool allowScalar,
                                                  ZRJSONError* error) {
    ZRJSONError failure;
    if (!text) {
        fail(failure, kNoInput, "Input was 'nil'");
        report(error, std::move(failure));
        return std::nullopt;
    }
    c_ = text->data();
    end_ = c_ + text->size();
    ReadScratch& scratch = readScratch();
    scratch.countContainerSizes(c_, end_, maxDepth_);
    scratch_ = &scratch;
    ns::Value value = scanValue(failure);
    // The scratch belongs to the thread, not to this reader, so the pointer is held only while
    // scanValue runs.
    scratch_ = nullptr;
    scratch.trim();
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

ZRJSON::ReadScratch& ZRJSON::readScratch() {
    // One per thread, so readers on different threads need no lock, and a short-lived reader still
    // finds the memory of earlier texts.
    thread_local ReadScratch scratch;
    return scratch;
}

bool ZRJSON::scanIsAtEnd() {
    skipWhiteSpace();
    return atEnd();
}

// Does the work of a recursive reader in one loop. For [1,{"a":2}] the array opens, its rest reads
// 1 and opens the object, the object's rest reads the member and closes, and the array's rest goes
// on and closes at depth 0, which ends the loop.
ns::Value ZRJSON::scanValue(ZRJSONError& error) {
    ns::Value result;
    Step step = startValue(result, false, error);
    bool afterMember = false;
    // Placed comes only from startValue with a scalar as the whole text; the two scanRest
    // functions return an opening, a closing or a failure.
    while (step != Step::Placed) {
        // Failed means the container's own syntax broke, such as a separator or key; ValueFailed
        // means a value inside it did. The flag tells abandon whether the innermost container adds
        // its own layer to the error.
        if (step == Step::Failed) return abandon(error, false);
        if (step == Step::ValueFailed) return abandon(error, true);
        if (scratch_->depth == 0) break;
        // A container that has just closed is a finished member of the one around it, so a
        // separator comes next there. One just opened expects its first member.
        afterMember = step == Step::Closed;
        step = innermost().object ? scanRestOfDictionary(result, afterMember, error)
                                  : scanRestOfArray(result, afterMember, error);
    }
    return result;
}

inline ZRJSON::OpenContainer& ZRJSON::innermost() {
    return scratch_->open[scratch_->depth - 1];
}

// Sends a finished value to the result when nothing is open and otherwise to the innermost
// container. For an object the key must have been read just before; a decoded key is moved out and
// so serves one member only.
inline void ZRJSON::place(ns::Value& result, ns::Value&& value) {
    if (scratch_->depth == 0) {
        result = std::move(value);
        return;
    }
    OpenContainer& into = innermost();
    if (!into.object)
        into.elements.push_back(std::move(value));
    else if (keyDecoded_)
        into.members.emplace_back(std::move(decodedKey_), std::move(value));
    else
        into.members.emplace_back(std::piecewise_construct, std::forward_as_tuple(pendingKey_),
                                  std::forward_as_tuple(std::move(value)));
}

// Goes to the same places as place, but makes the text in its slot straight from the view, without
// a Value in between.
inline void ZRJSON::placeText(ns::Value& result, std::string_view text) {
    if (scratch_->depth == 0) {
        result = ns::Value(text);
        return;
    }
    OpenContainer& into = innermost();
    if (!into.object)
        into.elements.emplace_back(text);
    else if (keyDecoded_)
        into.members.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(decodedKey_)),
                                  std::forward_as_tuple(text));
    else
        into.members.emplace_back(std::piecewise_construct, std::forward_as_tuple(pendingKey_),
                                  std::forward_as_tuple(text));
}

void ZRJSON::open(bool object) {
    ReadScratch& scratch = *scratch_;
    ns::PackedString key;
    // The key has to be taken before depth goes up, since innermost() then means the new
    // container.
    if (scratch.depth > 0 && innermost().object)
        key = keyDecoded_ ? std::string_view(decodedKey_) : pendingKey_;
    if (scratch.depth == scratch.open.size()) scratch.open.emplace_back();
    // The reference is taken after emplace_back, which may move the whole stack.
    OpenContainer& opened = scratch.open[scratch.depth++];
    opened.object = object;
    opened.key = std::move(key);
    // A count is taken at its word only as far as the rest of the text can hold values: two bytes
    // each at least (a value and what parts it from the next), so that no text of commas makes room
    // beyond its own size.
    const size_t counted = scratch.nextSize < scratch.sizes.size() ? scratch.sizes[scratch.nextSize] : 0;
    // For [1,2] five bytes remain, allowing 3, so the count of 2 stands; for [,,,,] the count is
    // 5, but six bytes allow only 4.
    const size_t size = std::min(counted, static_cast<size_t>(end_ - c_) / 2 + 1);
    ++scratch.nextSize;
    if (object)
        opened.members.reserve(size);
    else
        opened.elements.reserve(size);
}

// Lowering depth first makes innermost() the parent. The closed slot stays where it is, so closing
// remains valid, and the exchanges leave its vectors empty for the next container at that depth.
void ZRJSON::closeInnermost(ns::Value& result) {
    ReadScratch& scratch = *scratch_;
    OpenContainer& closing = scratch.open[--scratch.depth];
    ns::Value container = closing.object ? ns::Value(ns::Dictionary(std::exchange(closing.members, {})))
                                         : ns::Value(std::exchange(closing.elements, {}));
    if (scratch.depth == 0) {
        result = std::move(container);
        return;
    }
    OpenContainer& into = innermost();
    if (into.object)
        into.members.emplace_back(std::move(closing.key), std::move(container));
    else
        into.elements.push_back(std::move(container));
}

// Starts after the opening quotation mark. The null test applies to members alone: {"a":"null"}
// gives an empty text, while ["null"] keeps the word. It looks at the decoded text, so a null
// spelled with escapes counts too.
inline ZRJSON::Step ZRJSON::placeString(ns::Value& result, bool member, ZRJSONError& error) {
    using namespace std::literals;
    std::string_view plain;
    std::string decoded;
    if (!scanRestOfString(plain, decoded, error)) return Step::ValueFailed;
    const std::string_view text = plain.data() ? plain : std::string_view(decoded);
    // A member that reads as null is the empty text.
    if (member && (text == "null"sv || text == "<null>"sv))
        placeText(result, ""sv);
    else if (plain.data())
        placeText(result, plain);
    else
        place(result, ns::Value(std::move(decoded)));
    return Step::Placed;
}

ZRJSON::Step ZRJSON::startValue(ns::Value& result, bool member, ZRJSONError& error) {
    using namespace std::literals;
    skipWhiteSpace();
    if (c_ == end_) {
        fail(error, kEndOfInput, "Unexpected end of string");
        return Step::ValueFailed;
    }
    // A scalar read is placed as it comes, or the reading failed.
    auto placeScalar = [&](ns::Value&& scalar) {
        if (scalar.isMissing()) return Step::ValueFailed;
        place(result, std::move(scalar));
        return Step::Placed;
    };
    switch (*c_) {
        case '"':
            ++c_;
            return placeString(result, member, error);
        case '+':
            fail(error, kBadNumber, "Leading + disallowed in number");
            return Step::ValueFailed;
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
            return placeScalar(scanNumber(error));
        case '[':
        case '{':
            // depth counts the containers already open, so a limit of 2 lets two open and refuses
            // the third; 0 sets no limit.
            if (maxDepth_ != 0 && scratch_->depth >= maxDepth_) {
                fail(error, kTooDeep, "Nested too deep");
                return Step::ValueFailed;
            }
            open(*c_ == '{');
            ++c_;
            return Step::Opened;
        case 't':
            ++c_;
            return placeScalar(scanRestOfTrue(error));
        case 'f':
            ++c_;
            return placeScalar(scanRestOfFalse(error));
        case 'n': {
            ++c_;
            ns::Value null = scanRestOfNull(error);
            // As a member, null becomes the empty text; as an array element or the whole text it
            // stays null. A misspelt null is missing and must fall through to placeScalar to be
            // reported.
            if (member && !null.isMissing()) {
                placeText(result, ""sv);
                return Step::Placed;
            }
            return placeScalar(std::move(null));
        }
        // A NUL byte where a value should start counts as the end of the text, even with bytes
        // after it.
        case '\0':
            fail(error, kEndOfInput, "Unexpected end of string");
            return Step::ValueFailed;
        default:
            fail(error, kBadSyntax, "Unrecognised leading character");
            return Step::ValueFailed;
    }
}

// Carries on with the innermost array, either just after its opening bracket or after a nested
// container has closed. Scalars are placed without leaving the loop; an opened container or a
// failure goes back to scanValue, which calls again once the nested one is done.
ZRJSON::Step ZRJSON::scanRestOfArray(ns::Value& result, bool afterMember, ZRJSONError& error) {
    for (;; afterMember = true) {
        if (afterMember && !passSeparator(']', error)) return Step::Failed;
        if (atEnd()) {
            fail(error, kEndOfInput, "End of input while parsing array");
            return Step::Failed;
        }
        skipWhiteSpace();
        if (c_ != end_ && *c_ == ']') {
            ++c_;
            closeInnermost(result);
            return Step::Closed;
        }
        if (const Step step = startValue(result, false, error); step != Step::Placed) return step;
    }
}

// The same pattern as the array, with a key and a colon before each value. The key waits in
// pendingKey_ or decodedKey_ until place, placeText or open takes it, so nothing in between may
// read another key.
ZRJSON::Step ZRJSON::scanRestOfDictionary(ns::Value& result, bool afterMember, ZRJSONError& error) {
    for (;; afterMember = true) {
        if (afterMember && !passSeparator('}', error)) return Step::Failed;
        if (atEnd()) {
            fail(error, kEndOfInput, "End of input while parsing object");
            return Step::Failed;
        }
        skipWhiteSpace();
        if (c_ != end_ && *c_ == '}') {
            ++c_;
            closeInnermost(result);
            return Step::Closed;
        }
        if (c_ == end_ || *c_ != '"') {
            fail(error, kBadSyntax, "Object key string expected");
            return Step::Failed;
        }
        ++c_;
        if (!scanRestOfString(pendingKey_, decodedKey_, error)) {
            wrap(error, kBadSyntax, "Object key string expected");
            return Step::Failed;
        }
        // A null pointer means the key had escapes and was decoded. pendingKey_ is then pointed at
        // the decoded text, so that abandon can name the key either way, and keyDecoded_ tells the
        // placing code which one to use.
        keyDecoded_ = !pendingKey_.data();
        if (keyDecoded_) pendingKey_ = decodedKey_;
        skipWhiteSpace();
        if (c_ == end_ || *c_ != ':') {
            fail(error, kBadSyntax, "Expected ':' separating key and value");
            return Step::Failed;
        }
        ++c_;
        skipWhiteSpace();
        Step step;
        if (c_ != end_ && *c_ == '"') {  // a text, the usual member
            ++c_;
            step = placeString(result, true, error);
        } else {
            step = startValue(result, true, error);
        }
        if (step != Step::Placed) return step;
    }
}

// Steps over a comma if there is one and refuses it when the closing bracket follows. True without
// a comma leaves it to the caller to see whether the container closes.
inline bool ZRJSON::passSeparator(char closing, ZRJSONError& error) {
    skipWhiteSpace();
    if (c_ == end_ || *c_ != ',') return true;
    ++c_;
    skipWhiteSpace();
    if (c_ == end_ || *c_ != closing) return true;
    return fail(
        error, kTrailingComma,
        closing == '}' ? "Trailing comma disallowed in object" : "Trailing comma disallowed in array");
}

// Adds the error layers that returning from nested calls would have added, from the innermost
// container outwards. For {"a":[x]} the unknown character is wrapped as a missing array value and
// then as the missing value for key a. Without inInnermostValue the innermost container's own
// error is already the right one, and wrapping starts one level further out.
ns::Value ZRJSON::abandon(ZRJSONError& error, bool inInnermostValue) {
    ReadScratch& scratch = *scratch_;
    for (size_t i = scratch.depth; i-- > 0;) {
        const bool innermost = i + 1 == scratch.depth;
        if (innermost && !inInnermostValue) continue;
        if (!scratch.open[i].object) {
            wrap(error, kBadSyntax, "Expected value while parsing array");
            continue;
        }
        // The innermost object's member being read is not placed yet; an outer one's is the last
        // before the next container's members.
        const std::string_view key = innermost ? pendingKey_ : std::string_view(scratch.open[i + 1].key);
        wrap(error, kBadSyntax, "Object value expected for key: " + std::string(key));
    }
    // Has to follow the loop, which still reads the keys of the open containers.
    scratch.abandonOpen();
    return {};
}

// startValue has consumed the first letter, here and in the next two functions. The length is
// tested first so that memcmp stays inside the text. What follows the word is left to the caller:
// "truex" fails as garbage after a valid value.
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

// Enters with c_ on the byte that stopped the plain run, the run itself being in out already. Each
// round decodes one escape and copies the plain run behind it, until a quotation mark ends the
// string or another stop byte fails it.
bool ZRJSON::scanRestOfEscapedString(std::string& out, ZRJSONError& error) {
    for (;;) {
        // A text that ends inside a string gives the same code and message as a NUL byte there.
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
                // c_ stands behind the last hex digit here, while the one-letter escapes leave it
                // on their letter. The step back lets the shared increment below serve both.
                --c_;
                break;
            default:
                return fail(error, kIllegalEscape,
                            withHexCode("Illegal escape sequence '0x%x'", static_cast<unsigned char>(*c_)));
        }
        const char* run = ++c_;
        c_ = endOfRun(c_, end_);
        out.append(run, static_cast<size_t>(c_ - run));
    }
}

// Starts after the u and appends one character, made from one quad or from a surrogate pair. A low
// surrogate coming first is refused, as is a high one without a low one right behind it, so no
// half of a pair reaches appendUtf8.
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
        // Each half carries ten bits: D83D and DE00 give 0x3D * 0x400 + 0x200 + 0x10000 = 0x1F600.
        code = (high - 0xD800) * 0x400 + (low - 0xDC00) + 0x10000;
    }
    appendUtf8(out, code);
    return true;
}

// Takes exactly four digits of either case. On failure out is left as it was and c_ stays on the
// byte that is no digit.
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

// Checks the grammar step by step and then hands the number's exact text to Decimal, so that its
// digits don't pass through a double here. c_ must stand on a minus or a digit, as startValue
// makes sure.
ns::Value ZRJSON::scanNumber(ZRJSONError& error) {
    const char* start = c_;
    auto digitHere = [this] { return c_ != end_ && isDigit(*c_); };
    if (*c_ == '-') {
        ++c_;
        if (!digitHere()) return failed(error, kBadNumber, "No digits after initial minus");
    }
    // A digit is certain at this point, so c_ needs no end test. A zero may be the whole integer
    // part, as in 0.5, but 01 is refused.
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
        // Leading zeros were skipped before counting, so 1e0000000005 has one significant digit
        // and passes. An exponent of ten digits fails here and is not given to parse at all.
        exponentFits = c_ - significant <= 9;
    }
    ns::Decimal number;
    // The sum is the exponent with one digit before the point: 123e5 has 3 digits and exponent 5,
    // giving 3 - 1 + 5 = 7, as in 1.23e7. This also catches an exponent within nine digits that a
    // long coefficient pushes past the limit; 64 bits keep the sum from overflowing.
    if (!exponentFits ||
        !ns::Decimal::parse(std::string_view(start, static_cast<size_t>(c_ - start)), number) ||
        std::abs(static_cast<int64_t>(number.digitCount()) - 1 + number.exponent()) > kGreatestExponent)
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
    // A failed write returns before the depth is lowered again, so each write has to start from 0
    // for the indentation to be right.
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

// Containers come back here for their elements, so the call depth follows the nesting. After a
// failure the string holds a partial text, which stringWithObject discards.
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

// Readable output puts each element on its own line, two blanks deeper than the bracket: [1,2]
// gives "[", "  1,", "  2" and "]" on four lines. An empty array stays "[]" because indenting
// hangs on the elements.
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
        // Replaces the inner error instead of wrapping it, so with nested objects the message
        // names the outermost key: a missing value under b inside a is reported for a.
        if (!appendValue(member.second, into, error))
            return fail(error, kUnsupported,
                        "Unsupported value for key " + std::string(member.first) + " in object");
        return true;
    };
    if (sortKeys_) {
        // Sorting pointers leaves the dictionary's own order alone and copies no members.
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

// Copies whole runs between the bytes that need escaping, found by the same stop table as in
// reading. Slashes and UTF-8 bytes pass unchanged, and since the end is set by length, a NUL
// inside the text is written as an escape and does not cut it short.
void ZRJSON::appendString(std::string_view text, std::string& into) {
    into.push_back('"');
    const char* const end = text.data() + text.size();
    const char* run = text.data();
    for (;;) {
        const char* stop = endOfRun(run, end);
        into.append(run, static_cast<size_t>(stop - run));
        if (stop == end) break;
        switch (*stop) {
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
                into += withHexCode("\\u%04x", static_cast<unsigned char>(*stop));
                break;
        }
        run = stop + 1;
    }
    into.push_back('"');
}

// Uses depth_ as it stands, so callers raise it before the first member and lower it before the
// closing bracket.
void ZRJSON::indent(std::string& into) const {
    into.push_back('\n');
    into.append(2 * static_cast<size_t>(depth_), ' ');
}

// ---------------------------------------------------------------- conveniences

std::optional<std::string> JSONRepresentation(const ns::Value& value) {
    // This and the three functions below each use a fresh ZRJSON with its default settings and ask
    // for no error, so a failure shows only as an absent result.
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
