#pragma once

#include "Classes/Shop/ShopLook.h"

// The look and the small steps that the delivery address screens share: the shop's, with pictures of
// the package and toasts at the top.
namespace AddressLook {

using ScreenLook::picture;
using ScreenLook::toastTop;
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

}  // namespace AddressLook
