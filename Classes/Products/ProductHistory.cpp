/*
 * Keeps the browsing history by reading the whole list from its file, changing it in memory and
 * writing it back whole. Nothing is cached between calls.
 */
#include "Classes/Products/ProductHistory.h"

#include <filesystem>

#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"

namespace ProductHistory {

namespace {
std::filesystem::path file() {
    return ns::Sandbox::documents() / kFileName;
}
}  // namespace

ns::Array read() {
    std::error_code ec;
    // Without a documents directory the path would be relative to the working directory, hence the
    // check. The error code form of exists reports failure as false instead of throwing.
    if (ns::Sandbox::documents().empty() || !std::filesystem::exists(file(), ec)) return {};
    auto value = ns::PropertyList::arrayWithContentsOfFile(file());
    return value && value->isArray() ? value->array() : ns::Array{};
}

bool write(const ns::Array& entries) {
    if (ns::Sandbox::documents().empty()) return false;
    return ns::PropertyList::writeToFile(ns::Value(entries), file());
}

void add(const DynamicProductCellInfo& product) {
    const ns::Array entries = read();
    for (const auto& entry : entries)
        if (entry["id"].description() == product.cellId) return;
    ns::Array updated;
    updated.reserve(entries.size() + 1);
    // The new record goes in front: adding C to B, A gives C, B, A.
    updated.push_back(product.historyRecord());
    updated.insert(updated.end(), entries.begin(), entries.end());
    write(updated);
}

bool exists() {
    std::error_code ec;
    return !ns::Sandbox::documents().empty() && std::filesystem::exists(file(), ec);
}

bool clear() {
    std::error_code ec;
    // Removing a file that is not there also gives false, without an error code.
    return std::filesystem::remove(file(), ec) && !ec;
}

}  // namespace ProductHistory
