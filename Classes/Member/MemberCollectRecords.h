#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

// The rows of the member's collections, filled from one element of a reply's item array; every
// value is the element's text of its key ("(null)" when the key is missing).

// A collected news item (member.ws newsFavorites); item is the reply's element, from which the news
// module draws the row and opens the detail.
struct CollectedNewsInfo {
    std::string cellId, title, note, content, picUrl, shareCount, commentCount, createTime, status,
        collectCount, browseCount;
    ns::Value item;
    static CollectedNewsInfo fromItem(const ns::Value& item);
};

// A favourite product (member.ws myFavorites); cellId is the favourite's id.
struct CollectedProductInfo {
    std::string cellId, title, price, oriPrice, picUrl, isRebate, soldCount, status, productId;
    static CollectedProductInfo fromItem(const ns::Value& item);
};

// A collected forum topic (tieba.ws getCollectionList).
struct TiebaMyCollectListInfo {
    std::string tiebaId, tiebaName, topicId, commentNum, title, content;
    static TiebaMyCollectListInfo fromItem(const ns::Value& item);
};
