/*
 * Records written pictures in memory and posts each result to the main run loop. One mutex guards
 * the pictures and the scripted failure, which persists until reset or replaced.
 */
#include "Platform/UIKit/SavedPhotosAlbum.h"

#include "Platform/Foundation/RunLoop.h"

namespace ui {

SavedPhotosAlbum& SavedPhotosAlbum::shared() {
    static SavedPhotosAlbum album;
    return album;
}

void SavedPhotosAlbum::reset() {
    std::lock_guard lock(mutex_);
    saved_.clear();
    failure_.reset();
}

void SavedPhotosAlbum::writeImage(std::shared_ptr<const Image> image, Completion completion) {
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        // A null picture fails with its own message, even when a failure is set.
        if (!image) {
            error = "The picture could not be saved.";
        } else if (failure_) {
            error = failure_;
        } else {
            saved_.push_back(std::move(image));
        }
    }
    // Posted after the lock is released, with the error copied, so a later reset does not change
    // the result.
    if (completion) ns::RunLoop::main().post([completion, error] { completion(error); });
}

std::vector<std::shared_ptr<const Image>> SavedPhotosAlbum::savedImages() const {
    std::lock_guard lock(mutex_);
    return saved_;
}

void SavedPhotosAlbum::setFailure(std::optional<std::string> description) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(description);
}

}  // namespace ui
