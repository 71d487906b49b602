#include "PlatformServer/Paging.h"

#include "PlatformServer/MethodRegistry.h"

namespace platform_server {

std::optional<Page> requestedPage(const nlohmann::json& request, long long defaultSize) {
    // A member that is there must be a number in range; one that is not takes its default.
    auto member = [&](const char* key, long long absent, long long max) -> std::optional<long long> {
        if (!request.is_object() || !request.contains(key)) return absent;
        auto value = integerMember(request, key);
        if (!value || *value < 1 || *value > max) return std::nullopt;
        return value;
    };
    auto number = member("currPage", 1, Page::kMaxNumber);
    auto size = member("pageSize", defaultSize, Page::kMaxSize);
    if (!number || !size) return std::nullopt;
    return Page{*number, *size};
}

}  // namespace platform_server
