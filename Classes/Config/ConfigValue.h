#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

// The value rules shared by every record of a built app's configuration files.
class ConfigValue {
public:
    // The "%@" text of the value under key: a text as it is, a number in decimal, true "1",
    // false "0", null the empty text, a missing key (or an object that is not a dictionary) "(null)".
    static std::string text(const ns::Value& object, std::string_view key);

    // Target id of a link: the text of key; only when key is absent from the object, the text of
    // fallbackKey ("nPageId", else "nPageid"; the top bar's buttons name their own pair).
    static std::string linkPageId(const ns::Value& object, std::string_view key = "nPageId",
                                  std::string_view fallbackKey = "nPageid");

    // Media values (pictures, audio, video): a value with "/" is a web address, one without names a
    // file of the client resource directory.
    static bool isWebAddress(std::string_view value);
    // The web address with "http://" put in front when it has no scheme of its own.
    static std::string webAddress(std::string_view value);

    struct Media {
        enum class Kind { None, File, Web };
        Kind kind = Kind::None;
        std::string location;  // file path or web address
    };
    // Where a media value points: a web address, a file of dir, or nothing (empty or not a plain name).
    static Media media(std::string_view value, std::string_view dir);
    // Where a picture value points: a file of dir (a plain name) or an http or https address (one
    // without a scheme is taken as http); anything else, such as a "file:" address, is nothing.
    static Media picture(std::string_view value, std::string_view dir);
};
