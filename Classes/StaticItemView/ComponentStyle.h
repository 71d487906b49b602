#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/ImageView.h"

// What the page components share: pictures of the client resource directory and the one
// background style rule of items, rows, separators and bars.
class ComponentStyle {
public:
    // The one reuse identifier of the cells of the table-based components.
    static constexpr const char* kCellIdentifier = "ExampleCell";

    // A file of the open app's client resource directory; empty when it does not load.
    static std::shared_ptr<const ui::Image> resourcePicture(const std::string& name);
    // Type 1: the hex colour at alphaPercent / 100; 2: the picture when it loads (else unchanged);
    // 0: transparent; any other value leaves the view as it is.
    static void apply(ui::ImageView& view, int type, const std::string& color, const std::string& pic,
                      double alphaPercent);
    // The item background of the text records ("2" picture view under everything, "1" the view's
    // own colour, "0" clear); other texts change nothing.
    static void applyItemBackground(ui::View& view, const std::string& bgType, const std::string& bgColor,
                                    const std::string& bgPic, const std::string& bgAlpha);
};
