#pragma once

#include <string>

#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Platform/Foundation/Value.h"

// The browsing history: one property-list file in Documents for the whole client, an array of
// product entries (id, title, price, oriPrice, picPath, isRebate, soldCount, type), newest first,
// at most one per product id.
namespace ProductHistory {

inline constexpr const char* kFileName = "dynamicProductHistoryFile.plist";

// The entries; none when the file is missing or holds no array.
ns::Array read();
// Writes the whole list, atomically; false when it could not be written.
bool write(const ns::Array& entries);
// Puts the product first unless an entry of its id is there already (it then keeps its place).
void add(const DynamicProductCellInfo& product);
bool exists();
// Removes the file; false when that failed.
bool clear();

}  // namespace ProductHistory
