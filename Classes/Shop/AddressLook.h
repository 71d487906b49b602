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
using ShopLook::kBackButton;
using ShopLook::kRightButton;
using ShopLook::label;
using ShopLook::line;
using ShopLook::onTap;
using ShopLook::textHeight;

}  // namespace AddressLook
