#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/ShareFunction/ZRJSONError.h"
#include "Platform/Foundation/Value.h"

// Reads and writes JSON texts. Numbers are read as exact decimals, and inside objects a null
// member (or a text member "null" or "<null>") becomes the empty text, so that callers can treat
// every member of a reply or file as text. Array elements are left as they are.
//
// An instance keeps its read position and depth while it works: use one per thread.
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
    // Each scanner returns the value it read, or the missing value with the error.
    ns::Value scanValue(ZRJSONError& error);
    ns::Value scanRestOfTrue(ZRJSONError& error);
    ns::Value scanRestOfFalse(ZRJSONError& error);
    ns::Value scanRestOfNull(ZRJSONError& error);
    ns::Value scanRestOfArray(ZRJSONError& error);
    ns::Value scanRestOfDictionary(ZRJSONError& error);
    bool scanRestOfString(std::string& out, ZRJSONError& error);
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
    unsigned depth_ = 0;
    const char* c_ = nullptr;    // read position
    const char* end_ = nullptr;  // end of the input bytes
    // Elements and members of the containers being read, innermost last: a container is made
    // at its closing bracket with the room it needs, so that it never grows member by member.
    std::vector<ns::Value> elements_;
    std::vector<ns::Dictionary::Member> members_;
};

// Conveniences, each on a new instance and without the error.
std::optional<std::string> JSONRepresentation(const ns::Value& value);  // as stringWithObject
std::optional<std::string> JSONFragment(const ns::Value& value);        // as stringWithFragment
std::optional<ns::Value> JSONValue(std::string_view text);              // as objectWithString
std::optional<ns::Value> JSONFragmentValue(std::string_view text);      // as fragmentWithString
