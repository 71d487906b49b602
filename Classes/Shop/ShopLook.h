#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/ScreenLook.h"
#include "Platform/Foundation/Value.h"

// The look and the small steps that the cart and order screens share.
namespace ShopLook {

// What every module screen uses, and this module's own below.
using namespace ScreenLook;
// Its own `line` takes a hex colour beside the shared one.
using ScreenLook::line;

// RGB 244, 244, 243: the ground of the shop screens.
ui::Color groundColor();
std::shared_ptr<ui::View> line(ui::Rect frame, const std::string& hex = "e1e1e1");
// A product picture of a cart or order row: the picture at the address through the image cache,
// placeholder "defPic".
void setProductPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url);

// The size of the white titles of bar buttons.
inline constexpr double kBarTitleSize = 14;
// A custom button with a picture for the normal state.
std::shared_ptr<ui::Button> pictureButton(ui::Rect frame, const std::string& picture,
                                          std::function<void()> action);

// A toast of 1000 ms in the centre, from any thread.
void toast(const std::string& text);

// An amount of cents as "%.2f" would write it: 1999 -> "19.99".
std::string money(long long cents);
// An amount of money as it comes in a reply ("19.99", 19.99, "0.1") in cents, read exactly from its
// decimal digits (rounded half up past the cents); 0 when it holds no number.
long long cents(const ns::Value& amount);

}  // namespace ShopLook
