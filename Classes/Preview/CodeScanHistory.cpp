/*
 * Keeps the scan history as a property list that is read whole, changed in memory and written back
 * whole for each new entry. The two public add functions differ only in the fields they set; both
 * pass through addEntry, which refuses a url already present and puts a new entry first.
 */
#include "Classes/Preview/CodeScanHistory.h"

#include "Classes/Preview/PreviewKeys.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"

namespace CodeScanHistory {

namespace {

std::filesystem::path file() {
    return ns::Sandbox::documents() / PreviewKeys::kScanHistoryFile;
}

std::string now() {
    ns::DateFormatter formatter;
    formatter.setDateFormat("yyyy-MM-dd HH:mm:ss");
    return formatter.stringFromDate(ns::Date::now());
}

void addEntry(ns::Value entry) {
    ns::Array entries = readCacheFromFile();
    // A repeated url leaves the file untouched, so the old entry keeps its time and its place.
    // Entries whose url is not a string are passed over.
    for (const auto& e : entries)
        if (e["url"].isString() && e["url"].string() == entry["url"].string()) return;
    entries.insert(entries.begin(), std::move(entry));
    writeCacheToFile(entries);
}

}  // namespace

ns::Array readCacheFromFile() {
    // A file whose root is not an array reads as an empty history.
    auto read = ns::PropertyList::arrayWithContentsOfFile(file());
    return read && read->isArray() ? read->array() : ns::Array{};
}

bool writeCacheToFile(const ns::Array& entries) {
    return ns::PropertyList::writeToFile(ns::Value(entries), file());
}

void addToHistory(const std::string& text) {
    static const std::string kPageName = "&pageName=";
    std::string title = text;
    // "page?id=1&pageName=Home&b=2" gets the title "Home&b=2", as nothing is cut at the end. A
    // text that ends with the marker keeps its whole length as title.
    if (auto at = text.find(kPageName); at != std::string::npos && at + kPageName.size() < text.size())
        title = text.substr(at + kPageName.size());
    ns::Dictionary entry;
    entry.set("title", title);
    entry.set("url", text);
    entry.set("time", now());
    addEntry(ns::Value(std::move(entry)));
}

void addAppEntry(const std::string& name, const std::string& url, const std::string& appId) {
    ns::Dictionary entry;
    entry.set("title", name);
    entry.set("url", url);
    entry.set("time", now());
    entry.set("appId", appId);
    entry.set("type", "1");
    addEntry(ns::Value(std::move(entry)));
}

}  // namespace CodeScanHistory
