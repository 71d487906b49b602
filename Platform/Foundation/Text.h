#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ns {

// Removes white space and line breaks at both ends, as the platform's white-space-and-newline
// set does (Unicode spaces such as U+00A0 and U+3000 included).
std::string trim(std::string_view text);

// Pieces between occurrences of the separator; separators at the ends give empty pieces and the
// empty text gives one empty piece. An empty separator gives the whole text.
std::vector<std::string> split(std::string_view text, std::string_view separator);

// Every occurrence of `from` replaced, left to right; an empty `from` changes nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

bool isValidUtf8(std::string_view text);

// The text as XML character data: "&", "<" and ">" become entity references, nothing else changes.
void appendXmlEscaped(std::string& out, std::string_view text);

}  // namespace ns
