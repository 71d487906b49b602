#include <algorithm>
#include <filesystem>
#include <regex>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/SeedFiles.h"
#include "PlatformServer/methods/MemberAccounts.h"

namespace platform_server {

namespace {

namespace fs = std::filesystem;

bool isPlatformTime(const std::string& text) {
    static const std::regex pattern(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    return std::regex_match(text, pattern);
}

// Where the app's files are served from: files/apps/<appId>/. A file is copied there from the app's
// folder when it is not there yet, so that a test may replace a served file before it bumps the
// file's update time.
fs::path publishedFolder(MethodContext& context, long long appId) {
    return context.filesDir / "apps" / std::to_string(appId);
}

std::string fileUrl(MethodContext& context, long long appId, const std::string& name) {
    return context.baseUrl + "apps/" + std::to_string(appId) + "/" + name;
}

struct AppFile {
    std::string name;
    std::string updateTime;
};

// The files the platform changed after an app was made: name -> update time.
using ChangedFiles = std::map<std::string, std::string>;

// The changed files of each of the apps, asked for in one query.
std::map<long long, ChangedFiles> changedFiles(MethodContext& context, const std::vector<long long>& appIds) {
    std::map<long long, ChangedFiles> changed;
    for (const auto& row : context.database.query("SELECT appId, name, updateTime FROM built_app_files WHERE "
                                                  "appId IN (SELECT value FROM json_each(?))",
                                                  {nlohmann::json(appIds)}))
        changed[row["appId"].get<long long>()][row["name"].get<std::string>()] =
            row["updateTime"].get<std::string>();
    return changed;
}

// Every file of the app with its update time, in name order; published for download.
std::vector<AppFile> appFiles(MethodContext& context, const nlohmann::json& app,
                              const ChangedFiles& changed) {
    const long long appId = app["appId"].get<long long>();
    const fs::path source = seedFolder(app["folder"].get<std::string>());
    const fs::path target = publishedFolder(context, appId);
    std::error_code ec;
    fs::create_directories(target, ec);

    std::vector<AppFile> files;
    for (const auto& entry : fs::directory_iterator(source, ec)) {
        if (!entry.is_regular_file()) continue;
        files.push_back({entry.path().filename().string(), app["createTime"].get<std::string>()});
    }
    // Files the platform added later are served from the published folder only.
    for (const auto& [name, time] : changed) {
        const bool listed = std::any_of(files.begin(), files.end(),
                                        [&name = name](const AppFile& f) { return f.name == name; });
        if (!listed && fs::is_regular_file(target / name, ec)) files.push_back({name, time});
    }
    for (auto& file : files) {
        if (auto it = changed.find(file.name); it != changed.end()) file.updateTime = it->second;
        publishFile(source, target, file.name, context.baseUrl);
    }
    std::sort(files.begin(), files.end(), [](const AppFile& a, const AppFile& b) { return a.name < b.name; });
    return files;
}

std::string appUpdateTime(MethodContext& context, const nlohmann::json& app, const ChangedFiles& changed) {
    std::string latest = app["createTime"].get<std::string>();
    for (const auto& file : appFiles(context, app, changed)) latest = std::max(latest, file.updateTime);
    return latest;
}

std::optional<nlohmann::json> findApp(MethodContext& context, long long appId) {
    auto rows = context.database.query("SELECT * FROM built_apps WHERE appId = ?", {appId});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

nlohmann::json appRecord(MethodContext& context, const nlohmann::json& app, const ChangedFiles& changed) {
    const long long appId = app["appId"].get<long long>();
    return {{"id", std::to_string(appId)},
            {"name", app["name"]},
            {"iconUrl", fileUrl(context, appId, app["icon"].get<std::string>())},
            {"isVip", app["isVip"].get<long long>() != 0},
            {"isHandle", app["isHandle"].get<long long>() != 0},
            {"updateTime", appUpdateTime(context, app, changed)}};
}

// info.ws login: the platform user by his name or e-mail address and his password.
nlohmann::json login(const nlohmann::json& request, MethodContext& context) {
    const std::string name = textMember(request, "userName");
    const std::string password = textMember(request, "passWord");
    if (name.empty() || password.empty()) return {{"retFlag", false}, {"retMsg", "用户名或密码为空"}};
    auto users = context.database.query(
        "SELECT id, userName, passwordHash, userPicUrl FROM platform_users WHERE userName = ? OR email = ?",
        {name, name});
    if (users.empty()) return {{"retFlag", false}, {"retMsg", "用户名或密码错误"}};
    // Wrong tries count against the user, by whichever of his names he was asked for.
    const std::string account = "user:" + std::to_string(users[0]["id"].get<long long>());
    if (member_accounts::signInWaits(context, account))
        return {{"retFlag", false}, {"retMsg", member_accounts::kSignInWaitMessage}};
    const bool matches =
        member_accounts::passwordMatches(password, users[0]["passwordHash"].get<std::string>());
    member_accounts::countSignIn(context, account, matches);
    if (!matches) return {{"retFlag", false}, {"retMsg", "用户名或密码错误"}};
    const auto& user = users[0];
    std::string picture = user["userPicUrl"].get<std::string>();
    if (!picture.empty()) picture = context.baseUrl + picture;
    return {{"retFlag", true},
            {"retMsg", "登录成功"},
            {"userId", std::to_string(user["id"].get<long long>())},
            {"userName", user["userName"]},
            {"userPicUrl", picture},
            {"token", "session-" + std::to_string(user["id"].get<long long>())}};
}

// software.ws version: the newest preview client for the device type.
nlohmann::json version(const nlohmann::json& request, MethodContext& context) {
    auto rows = context.database.query("SELECT * FROM client_versions WHERE deviceType = ?",
                                       {textMember(request, "deviceType")});
    if (rows.empty()) return {{"retFlag", false}, {"retMsg", "未知设备类型"}};
    return {{"retFlag", true},
            {"verCode", std::to_string(rows[0]["verCode"].get<long long>())},
            {"verTxt", rows[0]["verTxt"]},
            {"verUrl", rows[0]["verUrl"]}};
}

// software.ws appList: the user's apps whose name or id holds the search text, one page of them.
nlohmann::json appList(const nlohmann::json& request, MethodContext& context) {
    auto userId = integerMember(request, "userId");
    if (!userId || context.database.query("SELECT id FROM platform_users WHERE id = ?", {*userId}).empty())
        return {{"retFlag", false}, {"retMsg", "用户不存在"}};
    const auto page = requestedPage(request);
    if (!page) return {{"retFlag", false}, {"retMsg", "分页参数无效"}};
    const std::string search = textMember(request, "userName");

    const std::string where =
        "userId = ? AND (? = '' OR instr(name, ?) > 0 OR instr(CAST(appId AS TEXT), ?) > 0)";
    std::vector<nlohmann::json> params = {*userId, search, search, search};
    auto count = context.database.query("SELECT COUNT(*) AS n FROM built_apps WHERE " + where, params);
    params.push_back(page->size);
    params.push_back(page->offset());
    auto rows = context.database.query(
        "SELECT * FROM built_apps WHERE " + where + " ORDER BY appId LIMIT ? OFFSET ?", params);
    std::vector<long long> appIds;
    for (const auto& app : rows) appIds.push_back(app["appId"].get<long long>());
    auto changed = changedFiles(context, appIds);
    nlohmann::json items = nlohmann::json::array();
    for (const auto& app : rows)
        items.push_back(appRecord(context, app, changed[app["appId"].get<long long>()]));
    return {{"retFlag", true}, {"retMsg", "成功"}, {"count", count[0]["n"]}, {"item", items}};
}

// software.ws previewUser: a preview client of the user was started; recorded.
nlohmann::json previewUser(const nlohmann::json& request, MethodContext& context) {
    context.database.run("INSERT INTO preview_visits (userId, deviceType) VALUES (?, ?)",
                         {textMember(request, "userId"), textMember(request, "deviceType")});
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

// software.ws app: the addresses of the app's files updated after the client's time (every file
// when the client's time is not a platform time) and the app's own update time.
nlohmann::json app(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    auto found = appId ? findApp(context, *appId) : std::nullopt;
    if (!found) return {{"retFlag", false}, {"retMsg", "应用不存在"}};
    const std::string since = textMember(request, "updateTime");
    const bool all = !isPlatformTime(since);
    nlohmann::json urls = nlohmann::json::array();
    std::string latest = (*found)["createTime"].get<std::string>();
    for (const auto& file : appFiles(context, *found, changedFiles(context, {*appId})[*appId])) {
        latest = std::max(latest, file.updateTime);
        if (all || file.updateTime > since) urls.push_back(fileUrl(context, *appId, file.name));
    }
    return {{"retFlag", true}, {"retMsg", "成功"}, {"url", urls}, {"updateTime", latest}};
}

// software.ws appDetail: what a scanned app's loading screen shows.
nlohmann::json appDetail(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    auto found = appId ? findApp(context, *appId) : std::nullopt;
    if (!found) return {{"retFlag", false}, {"retMsg", "应用不存在"}};
    nlohmann::json record = appRecord(context, *found, changedFiles(context, {*appId})[*appId]);
    record["appVersion"] = (*found)["appVersion"];
    record["iphoneSize"] = (*found)["iphoneSize"];
    return {{"retFlag", true}, {"retMsg", "成功"}, {"app", record}};
}

}  // namespace

void registerPreviewMethods(MethodRegistry& registry) {
    registry.registerMethod("info.ws", "login", login);
    registry.registerMethod("software.ws", "version", version);
    registry.registerMethod("software.ws", "appList", appList);
    registry.registerMethod("software.ws", "previewUser", previewUser);
    registry.registerMethod("software.ws", "app", app);
    registry.registerMethod("software.ws", "appDetail", appDetail);
}

}  // namespace platform_server
