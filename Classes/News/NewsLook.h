#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/ScreenLook.h"

// The look that the news screens share, built into a screen's content view.
namespace NewsLook {

using ScreenLook::addBarButton;
using ScreenLook::addBusyIndicator;
using ScreenLook::addTitle;
using ScreenLook::addTopBar;
using ScreenLook::call;
using ScreenLook::onTap;
using ScreenLook::startBusy;
using ScreenLook::toastCentre;
using ScreenLook::toastTop;
using ScreenLook::TopBar;

// The height `text` needs in the 14-point system font in a width of 230 with word wrap, and that
// height as the thread rows keep it: "%f" when above 20, else "20".
double textHeight(const std::string& text);
std::string textHeightText(const std::string& text);

}  // namespace NewsLook
