/*
 * Passes a whole-number size on to the image's own scaling and returns its result.
 */
#include "Classes/ShareFunction/UIImageCategory.h"

#include "Platform/UIKit/Image.h"

std::shared_ptr<ui::Image> UIImageCategory::transformWidth(const ui::Image& image, int width, int height) {
    return image.scaledToSize({static_cast<double>(width), static_cast<double>(height)});
}
