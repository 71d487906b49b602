/*
 * Gathers shared helpers for relative times, property list files, folder sizes and the member
 * record. The file helpers resolve names against the client resource directory held in AppState.
 * Saving a sign-in writes the user defaults first and then copies three of the values into
 * AppState, so the two agree afterwards.
 */
#include "Classes/ShareFunction/PublicMethod.h"

#include <cmath>
#include <filesystem>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"

namespace fs = std::filesystem;

namespace {

fs::path clientFile(const std::string& fileName) {
    return fs::path(AppState::shared().clientResourcesDir) / fileName;
}

}  // namespace

std::string PublicMethod::getShowTime(ns::Date date) {
    // Past dates have a negative interval, hence the minus. Truncation goes towards zero, so a
    // date up to a minute ahead still counts as 0 and reads "刚刚".
    long long m = static_cast<long long>(std::trunc(-date.timeIntervalSinceNow() / 60));
    if (m < 0) return {};
    if (m == 0) return "刚刚";
    if (m < 60) return std::to_string(m) + "分钟前";
    // Each division drops the remainder: 119 minutes is 1 hour and 3000 minutes is 2 days. A year
    // is 365 days, or 525600 minutes.
    if (m < 1440) return std::to_string(m / 60) + "小时前";
    if (m < 525600) return std::to_string(m / 1440) + "天前";
    return std::to_string(m / 525600) + "年前";
}

std::optional<ns::Array> PublicMethod::readClientDocumentsFile(const std::string& fileName) {
    auto value = ns::PropertyList::arrayWithContentsOfFile(clientFile(fileName));
    if (!value) return std::nullopt;
    return value->array();
}

void PublicMethod::writeClientDocumentsFile(const ns::Array& array, const std::string& fileName) {
    ns::PropertyList::writeToFile(ns::Value(array), clientFile(fileName));
}

ui::Color PublicMethod::getColor(std::string_view text, double alpha) {
    return ColorHTML16::getColor(text, alpha);
}

float PublicMethod::fileSizeForDir(const std::string& path) {
    float size = 0;
    std::error_code ec;
    // The error_code forms keep the walk from throwing. An error in the walk itself ends it with
    // the total so far, which is 0 if the folder could not be opened.
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        uintmax_t bytes = it->file_size(fileError);
        // A file whose size cannot be read is left out; 1572864 bytes add 1.5.
        if (!fileError) size += static_cast<float>(bytes) * (1.0f / 1024) * (1.0f / 1024);
    }
    return size;
}

bool PublicMethod::saveUserLoginInfo(const ns::Value& reply) {
    const ns::Value& id = reply["id"];
    // Checked before anything is written, so a refused reply leaves the stored record and AppState
    // as they were.
    if (id.isMissing() || id.isNull() || id.description().empty()) return false;

    auto& defaults = ns::UserDefaults::standardUserDefaults();
    ns::Value stored = defaults.objectForKey(MemberSession::kDefaultsKey);
    // Starts from the record already stored, so keys that are not set below survive a new sign-in.
    ns::Value record = stored.isDictionary() ? stored : ns::Value(ns::Dictionary{});
    auto text = [&](const char* key) { return reply[key].description(); };
    auto textOrEmpty = [&](const char* key) { return reply.contains(key) ? text(key) : std::string(); };

    std::string userId = text("id");
    // A missing or empty nickname falls back to the phone, which then also becomes the user name
    // in AppState.
    std::string nickName =
        reply.contains("nickName") && !text("nickName").empty() ? text("nickName") : text("phone");
    std::string headFace = textOrEmpty("headFace");
    record.set("userId", userId);
    record.set("phone", text("phone"));
    record.set("nickName", nickName);
    record.set("headFace", headFace);
    record.set("signName", textOrEmpty("signName"));
    record.set("email", text("email"));
    record.set("sex", text("sex"));
    record.set("phoneState", text("phoneState"));
    defaults.setObject(record, MemberSession::kDefaultsKey);
    defaults.synchronize();

    auto& app = AppState::shared();
    app.userId = userId;
    app.userName = nickName;
    app.headFace = headFace;
    return true;
}
