#include "Platform/PhotoAlbum/PhotoAlbum.h"

#include "Platform/Foundation/RunLoop.h"

namespace ui {

PhotoAlbum& PhotoAlbum::shared() {
    static PhotoAlbum album;
    return album;
}

void PhotoAlbum::writeImage(std::shared_ptr<const Image> picture, Completion completion) {
    std::string error = failure_;
    if (error.empty()) saved_.push_back(std::move(picture));
    ns::RunLoop::main().post([completion = std::move(completion), error] {
        if (completion) completion(error);
    });
}

void PhotoAlbum::reset() {
    saved_.clear();
    failure_.clear();
}

}  // namespace ui
