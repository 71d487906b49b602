/*
 * Turns a request's paging members into a checked page and keeps, between requests, what makes the
 * next page cheap to read. A reader asks known() for the list's count and the key before its page,
 * reads the rows, and hands back what it found through remember(). Both take the same mutex and
 * first compare the database's change counter, so nothing kept before a counted change is used
 * after it.
 */
#include "PlatformServer/Paging.h"

#include "PlatformServer/Database.h"
#include "PlatformServer/MethodRegistry.h"

namespace platform_server {

std::optional<Page> requestedPage(const nlohmann::json& request, long long defaultSize) {
    // A member that is there must be a number in range; one that is not takes its default.
    auto member = [&](const char* key, long long absent, long long max) -> std::optional<long long> {
        if (!requestMember(request, key)) return absent;
        auto value = integerMember(request, key);
        if (!value || *value < 1 || *value > max) return std::nullopt;
        return value;
    };
    auto number = member("currPage", 1, Page::kMaxNumber);
    auto size = member("pageSize", defaultSize, Page::kMaxSize);
    if (!number || !size) return std::nullopt;
    return Page{*number, *size};
}

namespace {

// A page's last key holds for one page size only: page 2 ends at row 20 with size 10, but at row
// 40 with size 20.
std::string sized(const std::string& list, const Page& page) {
    return list + "\n" + std::to_string(page.size);
}

}  // namespace

void PageMemo::forgetChanged(const Database& database) {
    const int64_t now = database.changes();
    if (now != changes_) {
        lists_.clear();
        changes_ = now;
    }
}

PageMemo::Known PageMemo::known(const Database& database, const std::string& list, const Page& page) {
    std::lock_guard lock(mutex_);
    forgetChanged(database);
    auto it = lists_.find(sized(list, page));
    if (it == lists_.end()) return {};
    Known known{it->second.count, std::nullopt};
    // Page 3 looks for the last key of page 2. Page 1 looks for page 0, which is not there, so
    // keyBefore stays empty.
    auto key = it->second.lastKeys.find(page.number - 1);
    if (key != it->second.lastKeys.end()) known.keyBefore = key->second;
    return known;
}

void PageMemo::remember(const Database& database, const std::string& list, const Page& page, long long count,
                        std::optional<nlohmann::json> lastKey) {
    std::lock_guard lock(mutex_);
    forgetChanged(database);
    // Only a list not yet kept can push the memo over its limit; it then starts again from empty.
    if (lists_.size() >= kMaxLists && !lists_.count(sized(list, page))) lists_.clear();
    List& kept = lists_[sized(list, page)];
    kept.count = count;
    if (!lastKey) return;
    // The map is ordered, so the lowest page number goes first.
    if (kept.lastKeys.size() >= kMaxKeysPerList) kept.lastKeys.erase(kept.lastKeys.begin());
    kept.lastKeys[page.number] = std::move(*lastKey);
}

}  // namespace platform_server
