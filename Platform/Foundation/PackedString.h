#pragma once

#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ns {

// A text that does not change once made, in 16 bytes: up to 15 bytes are held in place, a longer
// text in one allocation of exactly its length. Dictionary keys and text values are kept so.
class PackedString {
public:
    PackedString() noexcept { bytes_[kTag] = 0; }
    PackedString(std::string_view text);
    PackedString(const char* text) : PackedString(std::string_view(text)) {}
    PackedString(const std::string& text) : PackedString(std::string_view(text)) {}
    PackedString(const PackedString& other) : PackedString(other.view()) {}
    PackedString(PackedString&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.bytes_[kTag] = 0;
    }
    PackedString& operator=(const PackedString& other);
    PackedString& operator=(PackedString&& other) noexcept;
    ~PackedString() {
        if (onHeap()) delete[] heapData();
    }

    std::string_view view() const noexcept {
        return onHeap() ? std::string_view(heapData(), heapSize())
                        : std::string_view(bytes_, static_cast<unsigned char>(bytes_[kTag]));
    }
    operator std::string_view() const noexcept { return view(); }
    const char* data() const noexcept { return onHeap() ? heapData() : bytes_; }
    size_t size() const noexcept { return onHeap() ? heapSize() : static_cast<unsigned char>(bytes_[kTag]); }
    bool empty() const noexcept { return size() == 0; }

    friend bool operator==(const PackedString& a, const PackedString& b) noexcept {
        return a.view() == b.view();
    }
    friend bool operator==(const PackedString& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const PackedString& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const PackedString& a, const char* b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const PackedString& a, const PackedString& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const PackedString& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }

private:
    static constexpr size_t kTag = 15;  // the length of a text in place, or kOnHeap
    static constexpr unsigned char kOnHeap = 0x80;
    static constexpr uint64_t kSizeMask = (uint64_t{1} << 56) - 1;

    bool onHeap() const noexcept { return static_cast<unsigned char>(bytes_[kTag]) == kOnHeap; }
    char* heapData() const noexcept {
        char* data;
        std::memcpy(&data, bytes_, sizeof data);
        return data;
    }
    // Bytes 8 to 14 hold the size of a text on the heap (little-endian), byte 15 its tag.
    size_t heapSize() const noexcept {
        uint64_t word;
        std::memcpy(&word, bytes_ + 8, sizeof word);
        return static_cast<size_t>(word & kSizeMask);
    }

    alignas(8) char bytes_[16];
};

}  // namespace ns
