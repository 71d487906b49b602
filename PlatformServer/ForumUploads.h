#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlatformServer/Database.h"

namespace platform_server {

// A forum post as the form upload brings it: its text fields and its picture parts in order.
struct ForumUpload {
    struct Picture {
        std::string field;     // "image1", "image2", ...
        std::string fileName;  // "2001.jpg"
        std::string bytes;
    };
    std::map<std::string, std::string> fields;
    std::vector<Picture> pictures;
};

// The forum's form uploads: "sendComment" (a floor of a topic), "sendTopic" (a topic of a forum) and
// "sendReport" (a report of a topic, filed under the topic's forum). Each stores its text and its
// pictures (under forum/uploads/ of the files folder) and answers {retFlag, retMsg}. Parts that are
// not JPEG or PNG pictures of at most 4096 x 4096, more than nine pictures, uploads over kMaxBytes and
// pictures that cannot be written are refused and nothing is stored.
class ForumUploads {
public:
    static constexpr size_t kMaxBytes = 8 * 1024 * 1024;
    static constexpr size_t kMaxPictures = 9;

    static nlohmann::json receive(Database& database, const std::filesystem::path& filesDir,
                                  const std::string& servlet, const ForumUpload& upload);
};

}  // namespace platform_server
