#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Image.h"

namespace ui {

// What the tab bar shows for its controller.
struct TabBarItem {
    std::string title;
    std::shared_ptr<const Image> image;
    std::shared_ptr<const Image> selectedImage;
    std::string badgeValue;
    int tag = 0;
};

}  // namespace ui
