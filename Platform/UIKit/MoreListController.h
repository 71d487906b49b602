#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/UIKit/ViewController.h"

namespace ui {

// The root of a tab bar controller's "More" navigation controller: a list of the tabs that do
// not fit on the bar, one row each.
class MoreListController : public ViewController {
public:
    // The platform's class name of this controller, which callers test for.
    static constexpr const char* kClassName = "UIMoreListController";
    static constexpr double kRowHeight = 44;

    void showItems(const std::vector<std::string>& titles, std::function<void(size_t)> select);
    void loadView() override;

private:
    void rebuild();
    std::vector<std::string> titles_;
    std::function<void(size_t)> select_;
};

}  // namespace ui
