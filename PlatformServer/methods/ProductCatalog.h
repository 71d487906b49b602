#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "PlatformServer/MethodRegistry.h"

// The shop's products as the product methods answer them.
namespace platform_server::product_catalog {

// The columns every product answer reads, for "SELECT <kProductColumns> FROM products p ...".
extern const char* const kProductColumns;

// A product of a list: id, title, price, oriPrice, picPath, isRebate, soldCount, type, commentCount,
// and picWidth / picHeight when the picture's size is known.
nlohmann::json listRow(MethodContext& context, const nlohmann::json& product);

// cms.ws search for products: those on sale of the app of the appId header whose title holds the
// keyWord (all of them for an empty one), a page of them (the rows of listRow) and their number:
// {"productCount", "productItems"}; absent for paging members that are no page.
std::optional<nlohmann::json> search(const nlohmann::json& request, MethodContext& context);

// Characters as the client counts them: UTF-16 code units of the UTF-8 text.
size_t utf16Length(const std::string& text);

}  // namespace platform_server::product_catalog
