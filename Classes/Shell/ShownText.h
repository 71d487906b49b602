#pragma once

#include <string>

// A text read from a configuration file as it goes on screen or into a message: a key that the
// file lacks reads "(null)", which is shown as no text at all.
inline std::string shownText(const std::string& text) {
    return text == "(null)" ? std::string() : text;
}
