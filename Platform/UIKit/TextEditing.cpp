/*
 * Finds the last UTF-8 character by stepping back over continuation bytes (10xxxxxx) to its lead
 * byte.
 */
#include "Platform/UIKit/TextEditing.h"

namespace ui {

size_t lastCharacterBytes(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n - 1]) & 0xC0) == 0x80) --n;
    return n > 0 ? text.size() - n + 1 : 0;
}

}  // namespace ui
