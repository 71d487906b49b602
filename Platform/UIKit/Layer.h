#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Color.h"

namespace ui {

class Image;

enum class LayerGravity { Resize, ResizeAspect, ResizeAspectFill, Center };

// The drawing properties a view's layer carries besides the view's own.
struct Layer {
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::blackColor();
    bool masksToBounds = false;
    // A picture drawn over the background, below the view's own content.
    std::shared_ptr<const Image> contents;
    LayerGravity contentsGravity = LayerGravity::Resize;
    Color shadowColor = Color::blackColor();
    double shadowOpacity = 0;
};

}  // namespace ui
