#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one check that a text from outside (the platform, a scan, a built app's files) passes before
// it becomes part of a path: user ids, app ids, file names and template names.
class PlainName {
public:
    // A name of one entry inside a folder: not empty, not ".", no "..", no "/", "\" or NUL.
    static bool isPlain(std::string_view name);
    // dir + "/" + name, or nothing when the name is not plain.
    static std::optional<std::string> join(std::string_view dir, std::string_view name);
    // The name a downloaded address is stored under: the last piece of its path without query or
    // fragment, percent-decoded; nothing when the address has no path or that name is not plain.
    static std::optional<std::string> ofAddress(std::string_view url);
};
