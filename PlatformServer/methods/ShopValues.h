#pragma once

#include <string>

#include "PlatformServer/MethodRegistry.h"

// What the shop's methods (orders, products, carts, favourites) write the same way.
namespace platform_server::shop_values {

// An amount of cents as a decimal text: 12345 -> "123.45".
std::string money(long long cents);

// The address of a picture of an app's folder; the file is copied into the served files when it is
// not there yet.
std::string publishedPicture(MethodContext& context, long long appId, const std::string& name);

}  // namespace platform_server::shop_values
