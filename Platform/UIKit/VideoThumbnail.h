#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/Image.h"

namespace ui {

// The frame of a video file at a time, fitted within a largest size (the asset image generator).
// The stand-in has no video decoder, so no frame can be taken: the answer is always none, which
// callers treat as a video whose thumbnail cannot be made.
std::shared_ptr<Image> videoThumbnail(const std::string& fileURL, double seconds, Size maximumSize);

}  // namespace ui
