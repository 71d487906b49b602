#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/RootController.h"
#include "Classes/Shell/WapMoveView.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "Classes/ShareFunction/DeviceHardware.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/SQLiteOperation.h"
#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/SDK/TencentOAuth.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"

// The background checks run on worker threads. They take the app-wide values they need on the
// main thread when they start, and hand what they learn back to the main thread, which alone
// writes the app delegate, the saved settings and the views.

namespace {

constexpr const char* kRegisterKey = "registerAppUserDefaults";
constexpr const char* kDeviceTokenKey = "deviceTokenUserDefaults";
constexpr const char* kRecommendCountKey = "recommendAdcountUserDefaults";
constexpr const char* kAdvertKey = "advertUserDefaults";
constexpr const char* kCopyrightKey = "copyrightDefaults";

// Calls a service with the request object and reads the reply object; nothing when no reply came
// or it holds no JSON object. The software check's reply is read without its line ends. Without
// a service address nothing is sent (the service file alone would be taken for a host name).
std::optional<ns::Value> callService(const std::string& serviceFile, const std::string& method,
                                     const ns::Value& request, bool withoutLineEnds = false) {
    if (ServiceSettings::current().serviceBaseUrl.empty()) return std::nullopt;
    auto json = ZRJSON().stringWithObject(request);
    if (!json) return std::nullopt;
    auto reply = ServiceCall::send(serviceFile, method, *json);
    if (!reply || reply->empty()) return std::nullopt;
    std::string text = *reply;
    if (withoutLineEnds) {
        const char* blanks = " \t\r\n";
        const size_t first = text.find_first_not_of(blanks);
        text = first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(blanks) - first + 1);
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    }
    auto object = ZRJSON().objectWithString(text);
    if (!object || !object->isDictionary()) return std::nullopt;
    return object;
}

// A periods-of-use row that has ended (an end time of three characters or more).
bool hasEnded(const StatInfo& row) {
    return ns::utf16Length(row.endTime) >= 3;
}

// Every row of TBL_STAT; none when the database or the table is missing.
std::vector<StatInfo> statRows(const std::string& dir) {
    const std::filesystem::path path = std::filesystem::path(dir) / "data.sqlite3";
    std::error_code error;
    if (dir.empty() || !std::filesystem::is_regular_file(path, error)) return {};
    SQLiteOperation sqlite;
    sqlite3* db = sqlite.openDataBase(path.string());
    if (!db) return {};
    auto rows = sqlite.getStatList(db, "SELECT * FROM TBL_STAT;", {});
    sqlite3_close(db);
    return rows.value_or(std::vector<StatInfo>());
}

// Removes the reported periods, by their start times.
void deleteStatRows(const std::string& dir, const std::vector<std::string>& startTimes) {
    SQLiteOperation sqlite;
    sqlite3* db = sqlite.openDataBase((std::filesystem::path(dir) / "data.sqlite3").string());
    if (!db) return;
    for (const auto& startTime : startTimes)
        sqlite.deleteData(db, "DELETE FROM TBL_STAT WHERE STARTTIME = ?", {startTime});
    sqlite3_close(db);
}

// The text of a member that is present and not empty.
bool presentText(const ns::Value& object, std::string_view key, std::string& text) {
    if (!object.contains(key)) return false;
    text = object[key].description();
    return !text.empty();
}

// The recommendation button's badge: its picture (tag 1) and label (tag 2).
void showRecommendCount(ui::Button& button, const std::string& adCount) {
    const int count = ns::textIntValue(adCount);
    auto badge = button.viewWithTag(1);
    auto label = std::dynamic_pointer_cast<ui::Label>(button.viewWithTag(2));
    if (badge) badge->setHidden(count <= 0);
    if (label) {
        label->setHidden(count <= 0);
        if (count > 0) label->setText(count >= 10 ? "N" : adCount);
    }
}

// What the software check learnt, applied on the main thread.
void applySoftwareCheck(const ns::Value& reply) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    auto& defaults = ns::UserDefaults::standardUserDefaults();

    const std::string total = reply["adCount"].isMissing() ? std::string() : reply["adCount"].description();
    const int seen = defaults.objectForKey(kRecommendCountKey).intValue();
    app.adCount = std::to_string(static_cast<long long>(ns::textIntValue(total)) - seen);
    app.adCountNew = total;
    if (app.recommendBtn) showRecommendCount(*app.recommendBtn, app.adCount);

    if (reply.contains("advert")) {
        defaults.setObject(reply["advert"], kAdvertKey);
        app.advertDict = reply["advert"];
    }
    if (!reply["isWall"].boolValue() && app.recommendBtn) app.recommendBtn->setHidden(true);

    const ns::Value& copyright = reply["copyright"];
    if (reply.contains("copyright")) {
        // The floating More button may only be hidden here, never shown.
        if (!copyright["isShowMore"].boolValue() && app.moreView) app.moreView->setHidden(true);
        ns::Value settings = copyright;
        settings.set("isWall", reply.contains("isWall") ? reply["isWall"] : ns::Value("0"));
        defaults.setObject(settings, kCopyrightKey);
        state.copyrightDict = settings;
    }
    defaults.synchronize();

    std::string id;
    if (state.qzoneAppID.empty() && presentText(copyright, "qzoneAppID", id)) {
        state.qzoneAppID = id;
        state.tencentOAuth =
            std::make_shared<TencentOAuth>(state.qzoneAppID, std::weak_ptr<TencentSessionDelegate>());
    }
    // The WeChat id is made as the app's base file makes it.
    if (state.weixinAppID.empty() && presentText(copyright, "weixinAppID", id)) {
        state.weixinAppID = "wx" + id;
        WXApi::registerApp(state.weixinAppID);
    }
    if (state.sinaAppID.empty() && presentText(copyright, "sinaAppKey", id)) {
        state.sinaAppID = id;
        WeiboSDK::registerApp(state.sinaAppID);
    }
    if (reply["regFlag"].intValue() == 1) {
        defaults.setObject(ns::Value("YES"), kRegisterKey);
        defaults.synchronize();
    }
}

}  // namespace

void RootController::checkAppStateWS() {
    // The app id as the service client sends it, and the member of the saved session that the
    // app delegate mirrors: both are safe to read here.
    const std::string appId = ServiceSettings::current().appId;
    const ns::Value member =
        ns::UserDefaults::standardUserDefaults().objectForKey(MemberSession::kDefaultsKey)["userId"];
    const std::string userId = member.isMissing() ? std::string() : member.description();
    ns::Value request;
    request.set("appId", ns::Value(ns::textLongLongValue(appId)));
    if (!userId.empty()) request.set("id", ns::Value(ns::textLongLongValue(userId)));
    auto reply = callService("sms.ws", "checkAppState", request);
    if (!reply || !(*reply)["retFlag"].boolValue()) return;

    const bool smsEnabled = (*reply)["smsEnabled"].intValue() == 2;
    const bool picEnabled = (*reply)["picEnabled"].intValue() == 2;
    const bool memberDropped = (*reply)["memberStatus"].intValue() != 0;
    ns::RunLoop::main().post([smsEnabled, picEnabled, memberDropped] {
        auto& state = AppState::shared();
        state.smsEnabled = smsEnabled;
        state.picEnabled = picEnabled;
        if (memberDropped) clearUserInfoDict();
    });
}

void RootController::clearUserInfoDict() {
    MemberSession::end();
}

void RootController::createCheckThread() {
    ns::RunLoop::main().detach([] { checkThread(); });
}

void RootController::checkThread() {
    checkUpdateFlag();
}

void RootController::checkUpdateFlag() {
    std::string updateTime, verCode, deviceToken, dir;
    bool registered = false;
    std::vector<std::string> device;
    ns::RunLoop::main().postAndWait([&] {
        const auto& state = AppState::shared();
        const auto& defaults = ns::UserDefaults::standardUserDefaults();
        updateTime = defaults.stringForKey("update_time_" + state.clientUpDateTime + "_" + state.myCilentFlag)
                         .value_or("");
        registered = defaults.stringForKey(kRegisterKey) == "YES";
        deviceToken = defaults.stringForKey(kDeviceTokenKey).value_or("");
        verCode = state.verCode;
        dir = state.clientResourcesDir;
        device = DeviceHardware::getDeviceAndOSInfo();
    });
    device.resize(6);

    const std::vector<StatInfo> rows = statRows(dir);
    std::vector<std::string> reported;
    ns::Array useTime;
    for (const auto& row : rows) {
        if (!hasEnded(row)) continue;
        ns::Value period;
        period.set("startTime", row.startTime);
        period.set("endTime", row.endTime);
        useTime.push_back(std::move(period));
        reported.push_back(row.startTime);
    }

    ns::Value request;
    request.set("updateTime", updateTime);
    request.set("osname", device[0]);
    request.set("osversion", device[1]);
    request.set("phoneModel", device[5]);
    request.set("number", "");
    request.set("isReg", registered ? "1" : "0");
    request.set("type", "0");
    request.set("verCode", verCode);
    if (!rows.empty()) request.set("useTime", std::move(useTime));
    request.set("marketType", "2");
    // The saved token is "<...>": what lies between the brackets.
    request.set("deviceToken", deviceToken.empty() ? std::string() : deviceToken.substr(1, 71));

    auto reply = callService("software.ws", "check", request, true);
    if (!reply || !(*reply)["retFlag"].boolValue()) return;
    ns::RunLoop::main().post([reply = *reply] { applySoftwareCheck(reply); });
    // Only the periods that went with this check are forgotten; later ones wait for the next.
    if ((*reply)["retFlag"].intValue() == 1 && !reported.empty()) deleteStatRows(dir, reported);
}

void RootController::commitLocation() {
    std::shared_ptr<Location> location;
    ns::RunLoop::main().postAndWait([&] { location = AppState::shared().curLocation; });
    if (!location) return;
    char text[64];
    std::snprintf(text, sizeof text, "%f,%f", location->latitude, location->longitude);
    ns::Value request;
    request.set("location", std::string(text));
    callService("software.ws", "location", request);
}
