#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace ns {

// The XML property-list format, read into and written from Value.
//
// Reading: <dict>, <array>, <string>, <true/>, <false/> map to their Value kinds; <integer> and
// <real> to numbers (a real that is not finite fails the read); <date> to its text as written
// ("2015-03-01T08:00:00Z"); <data> to its base64 text with the white space removed. The XML is
// read with network access, DTD loading and entity expansion off: a document that uses an entity
// of its own fails, and nothing outside the document is ever read.
//
// Writing: null and missing values cannot be written, nor texts that are not UTF-8 or hold
// characters XML cannot carry; such a value makes the write fail as a whole. Whole numbers are
// written as <integer>, others as <real>, exactly.
class PropertyList {
public:
    static std::optional<Value> read(std::string_view bytes);
    static std::optional<std::string> write(const Value& value);

    // The file's value; absent when it cannot be read.
    static std::optional<Value> readFile(const std::filesystem::path& path);
    // Atomic (temporary file in the same folder, then rename).
    static bool writeToFile(const Value& value, const std::filesystem::path& path);

    // arrayWithContentsOfFile: / dictionaryWithContentsOfFile: — absent unless the file holds
    // a property list of that kind.
    static std::optional<Value> arrayWithContentsOfFile(const std::filesystem::path& path);
    static std::optional<Value> dictionaryWithContentsOfFile(const std::filesystem::path& path);
};

}  // namespace ns
