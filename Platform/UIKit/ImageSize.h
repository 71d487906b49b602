#pragma once

#include <cstdint>

namespace ui {

// Whether a picture of this many pixels across and down is one that Image decodes: both sides above
// 0 and no more than Image::kMaxPixels in all. The one check of a picture's size, whether it comes
// from the picture's header or from a reply that describes the picture.
bool decodableSize(uint64_t width, uint64_t height);

}  // namespace ui
