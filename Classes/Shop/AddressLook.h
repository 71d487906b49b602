#pragma once

#include <memory>
#include <string>

#include "Classes/Shop/ShopLook.h"
#include "Platform/UIKit/ImageView.h"

// The look and the small steps that the delivery address screens share: the shop's, and a few of
// their own.
namespace AddressLook {

using ShopLook::addBarButton;
using ShopLook::addBusyIndicator;
using ShopLook::addTopBar;
using ShopLook::call;
using ShopLook::color;
using ShopLook::label;
using ShopLook::line;
using ShopLook::onTap;
using ShopLook::textHeight;
inline const ui::Rect kLeftButton = ShopLook::kBackButton;
inline const ui::Rect kRightButton = ShopLook::kRightButton;

// An image view showing the named picture (none when there is no such picture).
std::shared_ptr<ui::ImageView> picture(ui::Rect frame, const std::string& name);

// A toast of 1000 ms at the top, from any thread.
void toastTop(const std::string& text);

}  // namespace AddressLook
