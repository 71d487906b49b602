#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/Image.h"

namespace ui {

class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };

// A button of a navigation bar: a title, a picture or a custom view, and its action.
struct BarButtonItem {
    std::string title;
    std::shared_ptr<const Image> image;
    std::shared_ptr<View> customView;
    BarButtonItemStyle style = BarButtonItemStyle::Plain;
    bool enabled = true;
    int tag = 0;
    std::function<void(BarButtonItem&)> action;
};

}  // namespace ui
