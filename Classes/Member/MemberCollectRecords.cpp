/*
 * Turns the items of the collection lists into records of text fields, with description() giving
 * the text of each value. The braces fill fields by position, so a change in a record's field
 * order must be repeated here.
 */
#include "Classes/Member/MemberCollectRecords.h"

CollectedNewsInfo CollectedNewsInfo::fromItem(const ns::Value& item) {
    auto t = [&](const char* key) { return item[key].description(); };
    // The whole item is kept as the last field, beside the texts taken from it.
    return {t("newsId"),  t("name"),         t("note"),         t("content"),
            t("picPath"), t("shareCount"),   t("commentCount"), t("createTime"),
            t("type"),    t("collectCount"), t("browseCount"),  item};
}

CollectedProductInfo CollectedProductInfo::fromItem(const ns::Value& item) {
    auto t = [&](const char* key) { return item[key].description(); };
    return {t("id"),       t("title"),     t("price"),  t("oriPrice"), t("picPath"),
            t("isRebate"), t("soldCount"), t("status"), t("productId")};
}

TiebaMyCollectListInfo TiebaMyCollectListInfo::fromItem(const ns::Value& item) {
    auto t = [&](const char* key) { return item[key].description(); };
    // The last field has no key in the item and starts empty.
    return {t("tiebaId"), t("tiebaName"), t("topicId"), t("commentNum"), t("title"), ""};
}
