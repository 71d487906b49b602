#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/Image.h"

namespace ui {

// The device's photo album as the client sees it: pictures written to it are recorded; a test
// can make writing fail with an error text. The completion comes on the main queue.
class PhotoAlbum {
public:
    using Completion = std::function<void(const std::string& error)>;  // empty: saved
    static PhotoAlbum& shared();
    // UIImageWriteToSavedPhotosAlbum.
    void writeImage(std::shared_ptr<const Image> picture, Completion completion);
    const std::vector<std::shared_ptr<const Image>>& savedImages() const { return saved_; }
    void setFailure(std::string error) { failure_ = std::move(error); }
    void reset();

private:
    std::vector<std::shared_ptr<const Image>> saved_;
    std::string failure_;
};

}  // namespace ui
