#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "Platform/UIKit/Error.h"
#include "Platform/UIKit/Image.h"

namespace ui {

// The photo album (UIImageWriteToSavedPhotosAlbum): pictures are written as PNG files into the
// folder PhotoAlbum beside the sandbox's Documents. The completion runs on the main queue with
// no error on success, as the platform reports it.
class PhotoAlbum {
public:
    using Completion = std::function<void(const std::optional<Error>& error)>;

    static void saveImage(const Image& image, Completion completion);
    static std::filesystem::path folder();
    // The person refused the application access to the album: saves fail.
    static void setAccessDenied(bool denied);

    static constexpr const char* kErrorDomain = "ALAssetsLibraryErrorDomain";
    static constexpr int kAccessDeniedCode = -3310;
    static constexpr int kWriteFailedCode = -3301;
};

}  // namespace ui
