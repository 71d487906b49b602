#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/BarButtonItem.h"

namespace ui {

// What the navigation bar shows while its controller is on top.
struct NavigationItem {
    std::string title;
    std::shared_ptr<BarButtonItem> leftBarButtonItem;
    std::shared_ptr<BarButtonItem> rightBarButtonItem;
    bool hidesBackButton = false;
};

}  // namespace ui
