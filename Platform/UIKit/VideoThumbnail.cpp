/*
 * Answers every thumbnail request with null, whatever the arguments are.
 */
#include "Platform/UIKit/VideoThumbnail.h"

namespace ui {

std::shared_ptr<Image> videoThumbnail(const std::string&, double, Size) {
    return nullptr;
}

}  // namespace ui
