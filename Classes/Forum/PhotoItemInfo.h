#pragma once

#include <memory>

#include "Platform/UIKit/Image.h"

// A photo chosen for a forum post: the picture as taken or picked, full size, and its tag, 2000 + the
// photo's number among those added to its panel (the upload names its file after the tag).
struct PhotoItemInfo {
    std::shared_ptr<const ui::Image> image;
    int tag = 0;
};
