#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Image;

// The photo album: pictures written to it are recorded, and the writer hears the result on the
// main queue, as the platform's completion selector does. A test can make writes fail (access
// refused) with a description of its choosing.
class SavedPhotosAlbum {
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    static SavedPhotosAlbum& shared();
    // Empties the album and lets writes succeed again.
    void reset();

    // UIImageWriteToSavedPhotosAlbum: the completion gets the failure's description, or nothing.
    void writeImage(std::shared_ptr<const Image> image, Completion completion);

    std::vector<std::shared_ptr<const Image>> savedImages() const;
    void setFailure(std::optional<std::string> description);

private:
    SavedPhotosAlbum() = default;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const Image>> saved_;
    std::optional<std::string> failure_;
};

}  // namespace ui
