/*
 * Turns stored news rows into the items of list replies and puts the server's base address before
 * stored picture paths. listItem needs rows selected with kNewsColumns, as it reads the computed
 * commentCount and collectCount.
 */
#include "PlatformServer/methods/NewsRecords.h"

namespace platform_server::news_records {

std::string fileAddress(const MethodContext& context, const std::string& path) {
    return path.empty() ? path : context.baseUrl + path;
}

// The badge column goes out as type, and the note fills both note and content.
nlohmann::json listItem(const MethodContext& context, const nlohmann::json& row) {
    return {{"id", row["id"]},
            {"title", row["title"]},
            {"note", row["note"]},
            {"content", row["note"]},
            {"picUrl", fileAddress(context, row["picture"].get<std::string>())},
            {"shareCount", row["shareCount"]},
            {"commentCount", row["commentCount"]},
            {"type", row["badge"]},
            {"collectCount", row["collectCount"]},
            {"browseCount", row["browseCount"]},
            {"createTime", row["createTime"]},
            {"picWidth", row["picWidth"]},
            {"picHeight", row["picHeight"]}};
}

}  // namespace platform_server::news_records
