#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace platform_server {

class Database;

// The page of a list that a request asks for. Every paged method reads its paging members with
// requestedPage() and refuses the request when it gives nothing:
//
//     const auto page = requestedPage(request);
//     if (!page) return refused("分页参数无效");
//     ... "LIMIT ? OFFSET ?", {..., page->size, page->offset()}
struct Page {
    static constexpr long long kMaxNumber = 1'000'000;
    static constexpr long long kMaxSize = 10'000;

    long long number = 1;  // from 1
    long long size = 10;   // rows per page
    // The rows before the page; within range for every page requestedPage() gives.
    long long offset() const { return (number - 1) * size; }
};

// "currPage" (1 to Page::kMaxNumber, 1 when absent) and "pageSize" (1 to Page::kMaxSize,
// defaultSize when absent), each a whole number or its text. Absent when either is present but not
// such a number.
std::optional<Page> requestedPage(const nlohmann::json& request, long long defaultSize = 10);

// What the server keeps of the lists it pages, while the database stays unchanged: each list's row
// count, and the order key of the last row of the pages it gave. A client asks for the pages of a
// list one after another, so the next page is read from the key on rather than by counting rows
// off, and the count is not counted again: each page then takes the same time however long the
// list. A list is named by its method and filter; a write anywhere forgets every list.
//
//     PageMemo::Known known = context.pages.known(context.database, list, *page);
//     ... known.keyBefore ? "... AND n.id < ? ORDER BY n.id DESC LIMIT ?" : "... LIMIT ? OFFSET ?"
//     context.pages.remember(context.database, list, *page, count, lastRowKey);
class PageMemo {
public:
    struct Known {
        std::optional<long long> count;           // of the whole list
        std::optional<nlohmann::json> keyBefore;  // of the last row before the page
    };
    Known known(const Database& database, const std::string& list, const Page& page);
    // After a page was read: the list's count and the key of the page's last row (none for an
    // empty page).
    void remember(const Database& database, const std::string& list, const Page& page, long long count,
                  std::optional<nlohmann::json> lastKey);

private:
    struct List {
        long long count = 0;
        std::map<long long, nlohmann::json> lastKeys;  // page number -> key of its last row
    };
    static constexpr size_t kMaxLists = 1024;
    static constexpr size_t kMaxKeysPerList = 64;
    // Forgets everything when the data changed since the lists were kept.
    void forgetChanged(const Database& database);

    std::mutex mutex_;
    int64_t changes_ = -1;
    std::unordered_map<std::string, List> lists_;  // by name and page size
};

}  // namespace platform_server
