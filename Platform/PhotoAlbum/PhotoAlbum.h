#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/UIKit/Error.h"
#include "Platform/UIKit/Image.h"

namespace ui {

// The device's photo album (UIImageWriteToSavedPhotosAlbum). A picture written to it is stored as
// a PNG file (IMG_0001.PNG, IMG_0002.PNG, ...) in the folder PhotoAlbum of the sandbox's home and
// kept in the order of writing, so that tests see what was saved and a person can look at it.
// Without a home there is no album and writes fail. The writer hears the result on the main
// queue: no error on success, else the platform's error with the text it shows a person.
class PhotoAlbum {
public:
    using Completion = std::function<void(const std::optional<Error>& error)>;

    static PhotoAlbum& shared();

    void writeImage(std::shared_ptr<const Image> image, Completion completion);

    // The pictures written since the last reset, oldest first.
    std::vector<std::shared_ptr<const Image>> savedImages() const;
    // The person refused the application access to the album: writes fail.
    void setAccessDenied(bool denied);
    // Forgets the saved pictures and gives access again; the files stay.
    void reset();

    static std::filesystem::path folder();

    static constexpr const char* kErrorDomain = "ALAssetsLibraryErrorDomain";
    static constexpr int kAccessDeniedCode = -3310;
    static constexpr int kWriteFailedCode = -3301;

private:
    PhotoAlbum() = default;
    std::optional<Error> store(const std::shared_ptr<const Image>& image);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const Image>> saved_;
    bool denied_ = false;
};

}  // namespace ui
