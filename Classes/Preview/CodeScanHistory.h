#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

// The scan history file Documents/CodeScanHistoryFile.plist: an array of entries {title, url, time}
// (app entries also appId and type "1"), newest first. Only the main thread reads and writes it.
namespace CodeScanHistory {

// The entries; an empty array when the file is missing or unreadable.
ns::Array readCacheFromFile();
// Writes the array atomically; false when it could not be written.
bool writeCacheToFile(const ns::Array& entries);

// A plain entry for a scanned text: its title is what follows the first "&pageName=" (when
// something does), else the whole text. Nothing changes when an entry has this url already.
void addToHistory(const std::string& text);
// An app entry; nothing changes when an entry has this url already.
void addAppEntry(const std::string& name, const std::string& url, const std::string& appId);

}  // namespace CodeScanHistory
