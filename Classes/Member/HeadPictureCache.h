#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/Image.h"

// The member's head picture kept in the open app's folder: the file "headFace" and, beside it,
// "headFace.url", the address the bytes stand for. A file kept for another address (the picture
// was changed in another built app) counts as none, so the picture is fetched again.
namespace HeadPictureCache {

// Documents/<app id>/headFace; none while the open app's id is not a plain id of digits.
std::optional<std::filesystem::path> path();

// The kept picture when it stands for this address.
std::shared_ptr<ui::Image> load(const std::string& url);
// Keeps the bytes of the picture at the address (atomically); nothing when they are no picture.
bool store(const std::string& bytes, const std::string& url);
void remove();

// Downloads the picture at the address on the calling thread and keeps it; the picture, or none.
std::shared_ptr<ui::Image> download(const std::string& url);

}  // namespace HeadPictureCache
