#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/ShareFunction/ZRJSONError.h"
#include "Platform/Foundation/Value.h"

// Reads and writes JSON texts. Numbers are read as exact decimals, and inside objects a null
// member (or a text member "null" or "<null>") becomes the empty text, so that callers can treat
// every member of a reply or file as text. Array elements are left as they are.
//
// An instance keeps its read position and depth while it works: use one per thread. The working
// memory of reading is kept per thread from one read to the next, so that reads after the first
// find it ready; each array and object is made once, with room for exactly its values.
class ZRJSON {
public:
    ZRJSON() = default;

    // Reading. An absent input (std::nullopt) is an error of its own; the text ends at its end
    // or at its first NUL byte. Failures give nothing and, when asked for, the error.
    std::optional<ns::Value> objectWithString(std::optional<std::string_view> text,
                                              ZRJSONError* error = nullptr);
    std::optional<ns::Value> fragmentWithString(std::optional<std::string_view> text,
                                                ZRJSONError* error = nullptr);
    std::optional<ns::Value> objectWithString(std::optional<std::string_view> text, bool allowScalar,
                                              ZRJSONError* error = nullptr);

    // Writing.
    std::optional<std::string> stringWithObject(const ns::Value& value, ZRJSONError* error = nullptr);
    std::optional<std::string> stringWithFragment(const ns::Value& value, ZRJSONError* error = nullptr);
    std::optional<std::string> stringWithObject(const ns::Value& value, bool allowScalar,
                                                ZRJSONError* error = nullptr);

    bool humanReadable() const { return humanReadable_; }
    void setHumanReadable(bool on) { humanReadable_ = on; }
    bool sortKeys() const { return sortKeys_; }
    void setSortKeys(bool on) { sortKeys_ = on; }
    // Greatest nesting of arrays and objects the reader accepts; 0 means no limit.
    unsigned maxDepth() const { return maxDepth_; }
    void setMaxDepth(unsigned depth) { maxDepth_ = depth; }

private:
    // An array or object being read, and the working memory of reading that each thread keeps from
    // read to read (both in ZRJSON.cpp).
    struct OpenContainer;
    struct ReadScratch;
    static ReadScratch& readScratch();

    // How reading a value or going on in a container ended: a scalar put in its place, a container
    // opened or closed (and put in its place), a failure of the innermost container itself, or a
    // failure of the value read in it.
    enum class Step { Placed, Opened, Closed, Failed, ValueFailed };

    // Reads one whole value, or gives the missing value with the error. Open containers are kept
    // on a stack of their own, so that nesting of any depth never deepens the call stack.
    ns::Value scanValue(ZRJSONError& error);
    // Reads the scalar that starts here and places it, or opens the container that starts here.
    // A member of an object that reads as null is placed as the empty text.
    Step startValue(ns::Value& result, bool member, ZRJSONError& error);
    // After the opening quotation mark: reads the string and places it.
    Step placeString(ns::Value& result, bool member, ZRJSONError& error);
    // Puts a value where the value being read goes: the next element or member (under the
    // pending key) of the innermost open container, or else the result.
    void place(ns::Value& result, ns::Value&& value);
    void placeText(ns::Value& result, std::string_view text);
    // Opens an array or object as the next value of the innermost container, with room for as many
    // values as were counted for it.
    void open(bool object);
    // Makes the innermost container's value and puts it in its place.
    void closeInnermost(ns::Value& result);
    OpenContainer& innermost();
    // Reads the innermost container's members (after the separator that follows the last one, when
    // afterMember) until it closes, a member opens a container or something fails.
    Step scanRestOfArray(ns::Value& result, bool afterMember, ZRJSONError& error);
    Step scanRestOfDictionary(ns::Value& result, bool afterMember, ZRJSONError& error);
    // The optional comma after a member of the innermost container.
    bool passSeparator(char closing, ZRJSONError& error);
    // Wraps error in the texts of the open containers, innermost first (the innermost only when
    // the error is one of its values), and drops everything read so far.
    ns::Value abandon(ZRJSONError& error, bool inInnermostValue);
    ns::Value scanRestOfTrue(ZRJSONError& error);
    ns::Value scanRestOfFalse(ZRJSONError& error);
    ns::Value scanRestOfNull(ZRJSONError& error);
    // A string without escapes comes back in plain, as a view of the input; any other string is
    // decoded into text, and plain is then empty with no data.
    bool scanRestOfString(std::string_view& plain, std::string& text, ZRJSONError& error);
    bool scanRestOfEscapedString(std::string& out, ZRJSONError& error);
    bool scanUnicodeChar(std::string& out, ZRJSONError& error);
    bool scanHexQuad(unsigned& out, ZRJSONError& error);
    ns::Value scanNumber(ZRJSONError& error);
    bool scanIsAtEnd();
    bool atEnd() const { return c_ == end_ || *c_ == '\0'; }
    void skipWhiteSpace();

    bool appendValue(const ns::Value& value, std::string& into, ZRJSONError& error);
    bool appendArray(const ns::Array& array, std::string& into, ZRJSONError& error);
    bool appendDictionary(const ns::Dictionary& dictionary, std::string& into, ZRJSONError& error);
    void appendString(std::string_view text, std::string& into);
    void indent(std::string& into) const;

    bool humanReadable_ = false;
    bool sortKeys_ = false;
    unsigned maxDepth_ = 512;
    unsigned depth_ = 0;              // nesting while writing
    const char* c_ = nullptr;         // read position
    const char* end_ = nullptr;       // end of the input bytes
    ReadScratch* scratch_ = nullptr;  // this thread's, while reading
    // The key of the member being read: a view of the input, or of decodedKey_ when it has escapes.
    std::string_view pendingKey_;
    std::string decodedKey_;
    bool keyDecoded_ = false;
};

// Conveniences, each on a new instance and without the error.
std::optional<std::string> JSONRepresentation(const ns::Value& value);  // as stringWithObject
std::optional<std::string> JSONFragment(const ns::Value& value);        // as stringWithFragment
std::optional<ns::Value> JSONValue(std::string_view text);              // as objectWithString
std::optional<ns::Value> JSONFragmentValue(std::string_view text);      // as fragmentWithString
