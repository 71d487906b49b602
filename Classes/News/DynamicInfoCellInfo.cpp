/*
 * Turns one item of a service reply into the record that the news cells show.
 */
#include "Classes/News/DynamicInfoCellInfo.h"

DynamicInfoCellInfo DynamicInfoCellInfo::fromListItem(const ns::Value& item, bool galleryItem) {
    DynamicInfoCellInfo info;
    info.cellId = item["id"].description();
    info.title = item["title"].description();
    info.note = item["note"].description();
    info.content = item["content"].description();
    info.picUrl = item["picUrl"].description();
    info.shareCount = item["shareCount"].description();
    info.commentCount = item["commentCount"].description();
    // The badge code comes from the reply's "type" key, not from one called "status".
    info.status = item["type"].description();
    // These stay empty for a gallery item, unlike a missing key, which gives "(null)".
    if (!galleryItem) {
        info.collectCount = item["collectCount"].description();
        info.browseCount = item["browseCount"].description();
    }
    info.createTime = item["createTime"].description();
    // Kept as numbers because the cards work out the picture's proportions from them.
    info.width = item["picWidth"].floatValue();
    info.height = item["picHeight"].floatValue();
    return info;
}

bool DynamicInfoCellInfo::hasPicture() const {
    return !picUrl.empty() && picUrl != "null";
}
