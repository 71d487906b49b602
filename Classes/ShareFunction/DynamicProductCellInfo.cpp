/*
 * Builds product row records from reply rows and turns one back into a history entry.
 * fromSearchRow fills eight texts; the list and favourite readers start from its result, then add
 * or replace fields.
 */
#include "Classes/ShareFunction/DynamicProductCellInfo.h"

std::string DynamicProductCellInfo::textOf(const ns::Value& value) {
    return value.isMissing() ? std::string() : value.description();
}

std::shared_ptr<DynamicProductCellInfo> DynamicProductCellInfo::fromSearchRow(const ns::Value& row) {
    auto info = std::make_shared<DynamicProductCellInfo>();
    info->cellId = textOf(row["id"]);
    info->title = textOf(row["title"]);
    info->price = textOf(row["price"]);
    info->oriPrice = textOf(row["oriPrice"]);
    info->picUrl = textOf(row["picPath"]);
    info->isRebate = textOf(row["isRebate"]);
    info->soldCount = textOf(row["soldCount"]);
    // The badge code is read from "type"; fromFavoriteRow replaces it afterwards.
    info->status = textOf(row["type"]);
    return info;
}

std::shared_ptr<DynamicProductCellInfo> DynamicProductCellInfo::fromListRow(const ns::Value& row) {
    auto info = fromSearchRow(row);
    info->commentCount = row["commentCount"].longLongValue();
    info->width = row["picWidth"].floatValue();
    info->height = row["picHeight"].floatValue();
    if (row.contains("galleryPic")) info->galleryPic = textOf(row["galleryPic"]);
    return info;
}

std::shared_ptr<DynamicProductCellInfo> DynamicProductCellInfo::fromFavoriteRow(const ns::Value& row) {
    auto info = fromSearchRow(row);
    // Replaces what fromSearchRow took from "type", even with the empty text when the row has no
    // "status".
    info->status = textOf(row["status"]);
    info->productId = textOf(row["productId"]);
    return info;
}

// Writes the same eight keys that fromSearchRow reads, so a stored entry can be read back by it; a
// key renamed in one must be renamed in the other. The picture's size, commentCount, galleryPic
// and productId are not kept.
ns::Value DynamicProductCellInfo::historyRecord() const {
    return ns::Value(ns::Dictionary{{"id", cellId},
                                    {"title", title},
                                    {"price", price},
                                    {"oriPrice", oriPrice},
                                    {"picPath", picUrl},
                                    {"isRebate", isRebate},
                                    {"soldCount", soldCount},
                                    {"type", status}});
}
