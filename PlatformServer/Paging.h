#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace platform_server {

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

}  // namespace platform_server
