#pragma once

#include <optional>
#include <string>

#include "Platform/UIKit/Image.h"

namespace ui {

// The picture as PNG file bytes (UIImagePNGRepresentation); none when it cannot be encoded.
std::optional<std::string> imagePNGRepresentation(const Image& image);
// The picture as JPEG file bytes at a quality from 0 to 1 (UIImageJPEGRepresentation), on black where
// it is transparent; none when it cannot be encoded.
std::optional<std::string> imageJPEGRepresentation(const Image& image, double quality);

}  // namespace ui
