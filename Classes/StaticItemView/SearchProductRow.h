#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Platform/UIKit/TableViewCell.h"

// The product row of the search results (the page's search bar and the full result screen): the
// picture, a two-line title, the price, the struck pre-discount price of a product on discount and
// the number bought. Its views are built once per cell and found by tag.
namespace SearchProductRow {

std::shared_ptr<ui::TableViewCell> make(const std::string& reuseIdentifier);
// Sets every value the row shows (the former picture and texts never stay).
void fill(ui::TableViewCell& cell, const DynamicProductCellInfo& product);

}  // namespace SearchProductRow
