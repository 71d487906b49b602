#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

// Bytes of the last character of UTF-8 text (0 for empty text).
size_t lastCharacterBytes(std::string_view text);

}  // namespace ui
