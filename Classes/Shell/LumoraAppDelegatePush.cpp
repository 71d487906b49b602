/*
 * Registers the device for push, reports its token and push state to push.ws, and keeps the
 * messages that arrive. Registration yields a token, which is saved in the user defaults and sent
 * once a platform user is known. Network calls block, so they run on detached threads, and results
 * that change the defaults or the delegate are posted back to the main thread. An incoming message
 * fills pushDict, from which the alert's button later opens the page.
 */
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"

#include <cstdio>
#include <optional>

#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Classes/Shell/PushWebSiteCtr.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Application.h"

namespace {

constexpr const char* kDeviceTokenKey = "deviceTokenUserDefaults";
constexpr const char* kPreviewLoginKey = "preViewLoginUserDefaults";
// Badge 1, sound 2 and alert 4 added together; the bits are the same in the older and the newer
// registration call.
constexpr unsigned kAlertBadgeSound = 7;

// Hands the alerts' dismissals to the application delegate, which owns this object.
class AlertCallbacks : public ui::AlertViewDelegate {
public:
    explicit AlertCallbacks(LumoraAppDelegate& delegate) : delegate_(delegate) {}
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override {
        delegate_.didDismissWithButtonIndex(alert, index);
    }

private:
    // A plain reference, because a shared pointer back to the owner would form a cycle and keep
    // both objects alive.
    LumoraAppDelegate& delegate_;
};

// The signed-in platform user and the device token text that push.ws takes (the saved text
// without its brackets); nothing when either is missing.
struct PushUser {
    std::string userId;
    std::string token;
};

std::optional<PushUser> pushUser() {
    const auto& defaults = ns::UserDefaults::standardUserDefaults();
    const std::string saved = defaults.stringForKey(kDeviceTokenKey).value_or("");
    // A token of 32 bytes has 64 hex digits, 7 blanks and 2 brackets, 73 characters in all. Taking
    // 71 from position 1 leaves the digits and blanks; a text of 71 or fewer is refused.
    if (ns::utf16Length(saved) <= 71) return std::nullopt;
    const ns::Value userId = defaults.objectForKey(kPreviewLoginKey)["userId"];
    // The id must be a positive number; otherwise nobody counts as signed in.
    if (userId.longLongValue() <= 0) return std::nullopt;
    return PushUser{userId.description(), saved.substr(1, 71)};
}

// Calls a push.ws method on the calling thread; the reply object, or nothing.
std::optional<ns::Value> callPush(const std::string& method, const ns::Value& request) {
    // Blocks until the service answers. A request that cannot be encoded, an empty reply and a
    // reply that is not a JSON object all come back as nothing, so callers test only once.
    auto json = ZRJSON().stringWithObject(request);
    if (!json) return std::nullopt;
    auto reply = ServiceCall::send("push.ws", method, *json);
    if (!reply || reply->empty()) return std::nullopt;
    auto object = ZRJSON().objectWithString(*reply);
    if (!object || !object->isDictionary()) return std::nullopt;
    return object;
}

}  // namespace

void LumoraAppDelegate::applicationDidBecomeActive(ui::Application& app) {
    // Every start registers, so that the device token is known and kept up to date.
    if (!pushRegistered_) registerForPushNotifications(app);
}

void LumoraAppDelegate::registerForPushNotifications(ui::Application& app) {
    // Set when registration is requested, not when it succeeds, so becoming active again does not
    // ask a second time.
    pushRegistered_ = true;
    // From version 8 registration takes two steps: the settings are asked for here, and
    // didRegisterUserNotificationSettings then requests the token. Older systems do both in one
    // call.
    if (AppState::shared().systemVersion >= 8) {
        app.registerUserNotificationSettings(kAlertBadgeSound);
    } else {
        app.registerForRemoteNotificationTypes(kAlertBadgeSound);
    }
}

void LumoraAppDelegate::didRegisterUserNotificationSettings(ui::Application& app, unsigned) {
    app.registerForRemoteNotifications();
}

// Eight bytes 01 to 08 give "<01020304 05060708>": a blank goes before every fourth byte except
// the first.
std::string LumoraAppDelegate::deviceTokenText(std::string_view tokenBytes) {
    std::string text = "<";
    for (size_t i = 0; i < tokenBytes.size(); ++i) {
        if (i > 0 && i % 4 == 0) text += ' ';
        char hex[3];
        // Without the cast, a byte from 0x80 up could be a negative char and print as "ff" instead
        // of its own digits. The buffer holds two digits and the closing zero.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(tokenBytes[i]));
        text += hex;
    }
    return text + ">";
}

void LumoraAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(ui::Application&,
                                                                         const std::string& token) {
    const std::string text = deviceTokenText(token);
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // A shorter text is not stored, so a token saved earlier stays in place.
    if (ns::utf16Length(text) > 70) {
        defaults.setObject(ns::Value(text), kDeviceTokenKey);
        previewSaveToken();
    }
    defaults.synchronize();
}

// Does nothing until both a token and a signed-in user exist, so a token that arrives before
// sign-in needs a later call to be sent.
void LumoraAppDelegate::previewSaveToken() {
    auto user = pushUser();
    if (!user) return;
    // The key keeps the token that push.ws accepted for the user: a new token goes again.
    const std::string key = "saveTokenOnce_" + user->userId;
    // An absent entry compares unequal to any token, so the first send for a user goes out.
    if (ns::UserDefaults::standardUserDefaults().stringForKey(key) == user->token) return;
    // The worker gets copies and leaves the user defaults to the main thread.
    ns::RunLoop::main().detach([user = *user, key] {
        ns::Value request;
        request.set("userId", user.userId);
        request.set("token", user.token);
        auto reply = callPush("saveToken", request);
        // A failed or refused call leaves the key unwritten, so the next call tries again.
        if (!reply || !(*reply)["retFlag"].boolValue()) return;
        ns::RunLoop::main().post([token = user.token, key] {
            auto& defaults = ns::UserDefaults::standardUserDefaults();
            defaults.setObject(ns::Value(token), key);
            defaults.synchronize();
        });
    });
}

void LumoraAppDelegate::previewUpdatePushRecordStatus(bool status, std::function<void(bool)> done) {
    // Posting means that done runs later from the main loop, not inside this call, even when the
    // answer is already known.
    auto report = [done](bool accepted) {
        if (done) ns::RunLoop::main().post([done, accepted] { done(accepted); });
    };
    auto user = pushUser();
    if (!user) return report(false);
    // The last accepted state is remembered in pushStatusOnce, so repeating it needs no request.
    if (pushStatusOnce == (status ? 1 : 0)) return report(true);
    // A weak pointer lets the delegate be replaced while the request runs; the late answer then
    // changes nothing.
    std::weak_ptr<LumoraAppDelegate> weak = sharedDelegate();
    ns::RunLoop::main().detach([user = *user, status, weak, report] {
        ns::Value request;
        request.set("userId", user.userId);
        request.set("token", user.token);
        request.set("status", status ? "1" : "0");
        auto reply = callPush("updatePushRecordStatus", request);
        const bool accepted = reply && (*reply)["retFlag"].boolValue();
        if (accepted) {
            // Queued ahead of the report, so that the remembered state is updated before done is
            // called.
            ns::RunLoop::main().post([weak, status] {
                if (auto delegate = weak.lock()) delegate->pushStatusOnce = status ? 1 : 0;
            });
        }
        report(accepted);
    });
}

// Blocks and ignores the reply, so it should be called from a worker, as didDismissWithButtonIndex
// does.
void LumoraAppDelegate::updatePushMsgStatus(const std::string& msgId) {
    ns::Value request;
    request.set("msgId", msgId);
    callPush("updateMsgStatus", request);
}

// The result has the same five keys whatever the notification holds; other entries, such as "aps",
// are left out.
ns::Value LumoraAppDelegate::pushMessage(const ns::Value& notification) {
    ns::Value message;
    for (const char* key : {"id", "projectId", "title", "url", "content"}) {
        const ns::Value& value = notification[key];
        // A missing or null entry is an empty text, never "(null)".
        message.set(key, value.isMissing() || value.isNull() ? std::string() : value.description());
    }
    return message;
}

// pushDict holds just the latest message, while pushArray collects them with their arrival time in
// seconds since 1970.
void LumoraAppDelegate::didReceiveRemoteNotification(ui::Application&, const ns::Value& userInfo) {
    pushDict = pushMessage(userInfo);
    ns::Value listed = pushDict;
    listed.set("receivedAt", ns::Date::now().timeIntervalSince1970());
    AppState::shared().pushArray.push_back(listed);
}

void LumoraAppDelegate::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    if (index != 1) return;
    // The alert's tag holds the message id as a number, and the service takes it as text.
    const std::string msgId = std::to_string(alert.tag());
    ns::RunLoop::main().detach([msgId] { updatePushMsgStatus(msgId); });
    // The message is reported even when there is no root controller to show its page.
    if (!rootController) return;
    auto browser = PushWebSiteCtr::create();
    browser->setUrl(pushDict["url"].isString() ? std::string(pushDict["url"].string()) : std::string());
    rootController->presentViewController(browser, true);
}

// Created on first request and then reused; the member keeps it alive for the alerts that use it.
std::shared_ptr<ui::AlertViewDelegate> LumoraAppDelegate::alertViewDelegate() {
    if (!alertViewDelegate_) alertViewDelegate_ = std::make_shared<AlertCallbacks>(*this);
    return alertViewDelegate_;
}
