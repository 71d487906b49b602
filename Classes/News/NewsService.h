#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// One service call of the news screens, on the calling worker: the request dictionary as JSON, the
// reply's JSON object read back.
namespace NewsService {

inline constexpr const char* kNetworkFailure = "网络连接失败！";

// The reply object; absent when no reply came or it holds no JSON object.
std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request);

// The reply's retFlag as a truth value.
bool succeeded(const ns::Value& reply);
// The reply's retMsg, or the fallback when it is missing or empty.
std::string message(const ns::Value& reply, const std::string& fallback);

// The number of pages of a list of `total` rows, `pageSize` a page: (total - 1) / pageSize + 1, in
// integer division toward zero; a page size of 0 counts as one page.
long long pageCount(long long total, long long pageSize);

}  // namespace NewsService
