#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"

// The product row record: what a product list, grid, search, history or favourites row hands to
// its cell and to the product detail screen. Texts are the text form of the reply's values; a key
// the reply does not have gives the empty text.
struct DynamicProductCellInfo {
    // The product id; in the favourite lists the favourite entry's own id.
    std::string cellId;
    std::string title;
    std::string price;
    std::string oriPrice;
    std::string picUrl;
    // "1": the pre-discount price shows struck through.
    std::string isRebate;
    std::string soldCount;
    // The item badge code (0 none, 1 new, 2 hot, 3 recommended); in the favourite lists the on-sale
    // flag (1 on sale).
    std::string status;
    float width = 0;
    float height = 0;
    int64_t commentCount = 0;
    // The wide picture of a gallery row.
    std::string galleryPic;
    // The product id of a favourite entry.
    std::string productId;

    // A row of a product list (cms.ws products: item and item2).
    static std::shared_ptr<DynamicProductCellInfo> fromListRow(const ns::Value& row);
    // A row of a product search (productItems) or an entry of the browsing history.
    static std::shared_ptr<DynamicProductCellInfo> fromSearchRow(const ns::Value& row);
    // A row of the member's favourites (member.ws myFavorites).
    static std::shared_ptr<DynamicProductCellInfo> fromFavoriteRow(const ns::Value& row);
    // The entry of the browsing history: id, title, price, oriPrice, picPath, isRebate, soldCount, type.
    ns::Value historyRecord() const;

    // The text form of a reply value; the empty text for a missing key.
    static std::string textOf(const ns::Value& value);
};
