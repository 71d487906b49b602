#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "PlatformServer/MethodRegistry.h"

// What the news methods of info.ws, praise.ws, member.ws and cms.ws share: the item of a list
// reply and the address of a stored picture.
namespace platform_server::news_records {

// The columns of a news row every reply reads from.
inline constexpr const char* kNewsColumns =
    "n.id, n.title, n.note, n.picture, n.picWidth, n.picHeight, n.badge, n.shareCount, n.browseCount, "
    "n.createTime, (SELECT count(*) FROM news_comments c WHERE c.newsId = n.id) AS commentCount, "
    "(SELECT count(*) FROM news_favorites f WHERE f.newsId = n.id) AS collectCount";

// A path under the files folder as an address of the server; the empty text stays empty.
std::string fileAddress(const MethodContext& context, const std::string& path);

// One item of info.ws list: id, title, note, content, picUrl, shareCount, commentCount, type,
// collectCount, browseCount, createTime, picWidth, picHeight.
nlohmann::json listItem(const MethodContext& context, const nlohmann::json& row);

}  // namespace platform_server::news_records
