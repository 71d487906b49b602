/*
 * Builds and assigns the 16-byte text, whose last byte tells the two layouts apart. Each heap text
 * has exactly one owner: copying allocates anew, moving hands the pointer over.
 */
#include "Platform/Foundation/PackedString.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace ns {

static_assert(sizeof(PackedString) == 16);
static_assert(std::endian::native == std::endian::little, "the heap size shares its word with the tag");

PackedString::PackedString(std::string_view text) {
    const size_t n = text.size();
    if (n <= kTag) {
        if (n > 0) std::memcpy(bytes_, text.data(), n);  // an empty view may have no data
        bytes_[kTag] = static_cast<char>(n);
        return;
    }
    if (n > kSizeMask) throw std::length_error("PackedString");
    char* data = new char[n];
    std::memcpy(data, text.data(), n);
    std::memcpy(bytes_, &data, sizeof data);
    // A text of 20 bytes stores 20 in the low bytes and 0x80 in byte 15.
    const uint64_t word = n | (uint64_t{kOnHeap} << 56);
    std::memcpy(bytes_ + 8, &word, sizeof word);
}

PackedString& PackedString::operator=(const PackedString& other) {
    // The copy is made first, so a failed allocation leaves this text unchanged.
    if (this != &other) *this = PackedString(other);
    return *this;
}

PackedString& PackedString::operator=(PackedString&& other) noexcept {
    if (this != &other) {
        if (onHeap()) delete[] heapData();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        // Leaves the source empty, so its destructor does not free the allocation taken over.
        other.bytes_[kTag] = 0;
    }
    return *this;
}

}  // namespace ns
