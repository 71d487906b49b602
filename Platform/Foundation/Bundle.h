#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace ns {

// The application package: a folder of resources chosen at start (the program uses Resources/ of
// the source tree) and an info dictionary whose "CFBundleVersion" is "1.0" unless set.
// The package's "appId" property list is the file appId.plist among the resources.
class Bundle {
public:
    static Bundle& mainBundle();

    void setResourcePath(const std::filesystem::path& folder);
    std::filesystem::path resourcePath() const;

    // The path of the top-level resource "name.type" ("name" alone when type is empty); absent
    // when there is none.
    std::optional<std::string> pathForResource(std::string_view name, std::string_view type) const;
    // Paths of every top-level resource, files and folders, sorted by name.
    std::vector<std::string> pathsForResources() const;

    Value objectForInfoDictionaryKey(std::string_view key) const;
    void setInfoValue(std::string key, Value value);

private:
    Bundle();

    mutable std::mutex mutex_;
    std::filesystem::path resources_;
    Dictionary info_;
};

}  // namespace ns
