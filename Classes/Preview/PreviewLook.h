#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"

// The look that the preview screens share, built into a screen's sView.
namespace PreviewLook {

// Values and secondary texts: red 42, green 94, blue 114.
ui::Color valueColor();

// sView black behind "sys_pre_bg.jpg" at (0, -20, w, h + 20).
void addBackdrop(const std::shared_ptr<ui::View>& sView);

// The bar "sys_pre_topbg.png" at (0, -20, w, 64), taking touches, with its shadow, the centred
// white bold 20-point title and the back button at the left, which calls `back`.
std::shared_ptr<ui::ImageView> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                         std::function<void()> back);

// The white 20 x 20 activity indicator centred in sView (hidden while stopped).
std::shared_ptr<ui::ActivityIndicatorView> addIndicator(const std::shared_ptr<ui::View>& sView);

// A centred toast of 1000 ms ("网络连接失败！" and results), or at the top (empty input fields);
// shown from the main thread, whatever thread asks.
void toastCentre(const std::string& text);
void toastTop(const std::string& text);

}  // namespace PreviewLook
