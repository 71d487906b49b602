#pragma once

#include <optional>
#include <string>

#include "Platform/UIKit/Image.h"

namespace ui {

// The picture as PNG file bytes (UIImagePNGRepresentation); none when it cannot be encoded.
std::optional<std::string> imagePNGRepresentation(const Image& image);

}  // namespace ui
