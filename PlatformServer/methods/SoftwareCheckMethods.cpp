/*
 * Answers two calls of software.ws: a device's report of itself and a device's position. Both take
 * the device from the call's "imei" header and the app from its "appId" header, not from the body.
 * check validates the whole request before its first write, stores the device and its periods of
 * use, then reads the app's settings for the reply, while location checks one text and adds one
 * row.
 */
#include <cstdio>
#include <string>

#include "PlatformServer/MethodRegistry.h"

namespace platform_server {

namespace {

// A refusal carries retFlag false, whereas a successful check carries the number 1 and a
// successful location the value true.
nlohmann::json failure(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// The app named by the call's "appId" header, when the platform knows it.
std::optional<long long> knownApp(MethodContext& context) {
    // Wrapping the header in a one-key object lets integerMember read it by the same rules as a
    // member of a body.
    auto appId = integerMember(nlohmann::json{{"appId", context.header("appId")}}, "appId");
    if (!appId) return std::nullopt;
    // An app counts as known when either table has it, so the id is bound once for each half of
    // the UNION.
    auto known = context.database.query(
        "SELECT appId FROM apps WHERE appId = ? UNION SELECT appId FROM app_settings WHERE appId = ?",
        {*appId, *appId});
    if (known.empty()) return std::nullopt;
    return appId;
}

// A JSON object kept as text in the database; absent when the column is NULL or not an object.
std::optional<nlohmann::json> storedObject(const nlohmann::json& column) {
    if (!column.is_string()) return std::nullopt;
    // With exceptions turned off, broken text parses to a discarded value; that is not an object
    // either, so it is treated as absent.
    auto object = nlohmann::json::parse(column.get<std::string>(), nullptr, false);
    if (!object.is_object()) return std::nullopt;
    return object;
}

// The device reports itself, its client version, its token and its periods of use; the reply
// carries the app's settings. A device that says it is not registered yet is registered now
// (regFlag 1).
nlohmann::json check(const nlohmann::json& request, MethodContext& context) {
    auto appId = knownApp(context);
    if (!appId) return failure("应用不存在");
    if (!request.is_object() || textMember(request, "verCode").empty() ||
        textMember(request, "osname").empty())
        return failure("请求缺少设备信息");
    const nlohmann::json* useTime = requestMember(request, "useTime");
    // Every period is checked before the first write: a bad third period leaves neither the device
    // nor the first two periods behind. An absent or empty list is accepted.
    if (useTime) {
        if (!useTime->is_array()) return failure("使用时间格式错误");
        for (const auto& period : *useTime) {
            const nlohmann::json* start = requestMember(period, "startTime");
            const nlohmann::json* end = requestMember(period, "endTime");
            if (!start || !start->is_string() || !end || !end->is_string())
                return failure("使用时间格式错误");
        }
    }

    const std::string imei = context.header("imei");
    // On a key conflict SQLite deletes the old row and inserts this one, so a field missing from
    // the new report does not keep its former value.
    context.database.run(
        "INSERT OR REPLACE INTO devices (imei, appId, osname, osversion, phoneModel, verCode, deviceToken, "
        "updateTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {imei, *appId, textMember(request, "osname"), textMember(request, "osversion"),
         textMember(request, "phoneModel"), textMember(request, "verCode"),
         textMember(request, "deviceToken"), textMember(request, "updateTime")});
    if (useTime) {
        for (const auto& period : *useTime) {
            context.database.run(
                "INSERT INTO usage_periods (imei, appId, startTime, endTime) VALUES (?, ?, ?, ?)",
                {imei, *appId, textMember(period, "startTime"), textMember(period, "endTime")});
        }
    }

    // These defaults stand for an app that is known from apps alone and has no app_settings row.
    nlohmann::json reply = {{"retFlag", 1},
                            {"retMsg", "成功"},
                            {"adCount", 0},
                            {"isWall", false},
                            {"regFlag", textMember(request, "isReg") == "1" ? 0 : 1}};
    auto settings = context.database.query(
        "SELECT adCount, isWall, advert, copyright FROM app_settings WHERE appId = ?", {*appId});
    if (!settings.empty()) {
        reply["adCount"] = settings[0]["adCount"];
        reply["isWall"] = settings[0]["isWall"].get<long long>() != 0;
        if (auto advert = storedObject(settings[0]["advert"])) reply["advert"] = *advert;
        if (auto copyright = storedObject(settings[0]["copyright"])) reply["copyright"] = *copyright;
    }
    return reply;
}

// "latitude,longitude" in degrees.
nlohmann::json location(const nlohmann::json& request, MethodContext& context) {
    const std::string text = request.is_object() ? textMember(request, "location") : std::string();
    double latitude = 0, longitude = 0;
    int consumed = 0;
    // %n stores how many characters were read and is not counted in the result. "31.2,121.5" gives
    // 2 with consumed 10, its full length; "31.2,121.5x" also gives 2 but has 11 characters and is
    // refused. The limits themselves, such as 90 and -180, are accepted.
    if (std::sscanf(text.c_str(), "%lf,%lf%n", &latitude, &longitude, &consumed) != 2 ||
        consumed != static_cast<int>(text.size()) || latitude < -90 || latitude > 90 || longitude < -180 ||
        longitude > 180)
        return failure("位置格式错误");
    context.database.run(
        "INSERT INTO device_locations (imei, appId, latitude, longitude) VALUES (?, ?, ?, ?)",
        {context.header("imei"), context.header("appId"), latitude, longitude});
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

}  // namespace

void registerSoftwareCheckMethods(MethodRegistry& registry) {
    registry.registerMethod("software.ws", "check", check);
    registry.registerMethod("software.ws", "location", location);
}

}  // namespace platform_server
