#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ApplicationDelegate.h"

namespace net {
class HttpRequestQueue;
struct DownloadRequest;
}  // namespace net

namespace ui {
class AlertView;
class AlertViewDelegate;
class Window;
class NavigationController;
class ViewController;
class Button;
class MoviePlayerController;
}  // namespace ui

class RootController;
class AudioStreamer;
class CustomButton;
class WapMoveView;
class BaseReq;
class BaseResp;
class WBBaseRequest;
class WBBaseResponse;
class QQApiInterfaceDelegate;

// The application delegate: start-up, the application's life cycle, incoming URLs and push. It
// fills the app-wide state that the subsystems read (AppState) and holds the shell's own objects.
// Properties are written on the main thread; workers take copies of what they need when they start.
class LumoraAppDelegate : public ui::ApplicationDelegate {
public:
    static LumoraAppDelegate& shared();
    static std::shared_ptr<LumoraAppDelegate> sharedDelegate();
    // Starts over with a fresh delegate and app-wide state (a new process, as far as they are
    // concerned).
    static void resetShared();

    // The client's version code sent to the software check.
    static constexpr const char* kVersionCode = "100004";

    // Start-up: identity of the packaged app and the device, the member session, and the root
    // navigation controller with the preview sign-in screen (screens::preview::signIn). The
    // window (AppState) must be set before.
    bool didFinishLaunchingWithOptions(ui::Application& app, const ns::Value& options) override;
    unsigned supportedInterfaceOrientationsForWindow(ui::Application& app, ui::Window* window) override {
        return supportedInterfaceOrientations();
    }
    // Post "didEnterBackground" / "willEnterForeground" with the delegate as object.
    void applicationDidEnterBackground(ui::Application& app) override;
    void applicationWillEnterForeground(ui::Application& app) override;
    void showAlertView(const std::shared_ptr<ui::AlertView>& alertView);
    // Hands the app id, the device identifier and the client version to the service client
    // (main thread), keeping its service addresses.
    void updateServiceSettings() const;

    // The delegate fills the app-wide state (AppState) and keeps the shell's own objects here.

    // Pages and the tab bars of the open app
    std::shared_ptr<RootController> rootController;
    std::shared_ptr<ui::ViewController> previewListView;
    int tab2CurSelectIndex = 0;
    double tab2ContentOffsetX = 0;
    int tabFirstIndex = 0;

    // Adverts and the floating buttons
    ns::Value advertDict;
    std::string adCount;
    std::string adCountNew;
    std::shared_ptr<ui::Button> recommendBtn;
    std::shared_ptr<WapMoveView> moreView;

    // Push, media and other state
    ns::Value pushDict;
    std::shared_ptr<AudioStreamer> audioPlay;
    std::shared_ptr<CustomButton> audioBtn;
    std::string playMode;
    std::shared_ptr<ui::MoviePlayerController> thePlayerMovie;
    // The media downloads (downBtnOfBookWasClicked), created and started at start-up.
    std::shared_ptr<net::HttpRequestQueue> netWorkQueue;
    int pushStatusOnce = -1;

    // Incoming URLs: the answers of the share application of shareType, taken only from that
    // application, and payment results, taken only from the payment application. The older
    // callback names no source, so it takes nothing. False when no SDK took the URL.
    bool handleOpenURL(ui::Application& app, const std::string& url) override;
    bool openURL(ui::Application& app, const std::string& url, const std::string& sourceApplication,
                 const ns::Value& annotation) override;
    // The share SDKs' callbacks (the WeChat and Weibo requests need nothing).
    void onReq(const BaseReq& req) {}
    void onResp(const BaseResp& resp);
    void didReceiveWeiboRequest(const WBBaseRequest& request) {}
    void didReceiveWeiboResponse(const WBBaseResponse& response);
    // The delegate handed to the QQ SDK; nothing sets it.
    std::shared_ptr<QQApiInterfaceDelegate> shareContentView;

    // Push notifications: registration once in every run, the device token, push.ws and messages.
    void applicationDidBecomeActive(ui::Application& app) override;
    void registerForPushNotifications(ui::Application& app);
    void didRegisterUserNotificationSettings(ui::Application& app, unsigned types) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application& app,
                                                          const std::string& token) override;
    void didReceiveRemoteNotification(ui::Application& app, const ns::Value& userInfo) override;
    // The text form of token bytes: "<" hex groups of four bytes separated by blanks ">".
    static std::string deviceTokenText(std::string_view tokenBytes);
    // The message record of a notification: id, projectId, title, url, content as texts.
    static ns::Value pushMessage(const ns::Value& notification);
    void previewSaveToken();
    // Sends the push state (YES: on) of the platform user and this device when the platform does
    // not have it yet; done, when given, hears on the main thread whether the platform has it.
    void previewUpdatePushRecordStatus(bool status, std::function<void(bool accepted)> done = nullptr);
    static void updatePushMsgStatus(const std::string& msgId);
    // The alerts whose delegate is the application delegate: button 1 of a push message's alert
    // (its tag the message id) opens the message's page.
    void didDismissWithButtonIndex(ui::AlertView& alert, long index);
    std::shared_ptr<ui::AlertViewDelegate> alertViewDelegate();

    // The tab bar stack: ids of the tab bar controllers on the root stack, oldest first.
    void tabbarInitial();
    void tabbarPush(const std::string* tabbarId);
    void tabbarPush(const std::string& tabbarId) { tabbarPush(&tabbarId); }
    void tabbarPop();
    void tabbarPopToRoot();
    std::string tabbarLastObject() const;
    size_t tabbarObjectsNum() const { return tabbarArray_.size(); }
    const std::vector<std::string>& tabbarArray() const { return tabbarArray_; }

    // Orientation mask: all orientations (30) while canRotate, else portrait only (2).
    unsigned supportedInterfaceOrientations() const;

private:
    std::vector<std::string> tabbarArray_;
    std::shared_ptr<ui::AlertViewDelegate> alertViewDelegate_;
    bool pushRegistered_ = false;

    // Shared audio player and cache files (LumoraAppDelegateMedia.cpp)
public:
    // Plays a track through a new shared player: type -2 a local file, any other type a URL
    // (played from its downloaded file when TBL_MUSIC has it complete).
    void playAudioWithString(const std::string& text, int type);
    void playbackStateChanged(const ns::Notification& notification);
    void pauseAudioWithString(const std::string& text, int type);
    void playNextAudioWithString(const std::string& text, int type);
    void playPreAudioWithString(const std::string& text, int type);
    double upProgress() const;
    // Property-list arrays in Documents.
    static std::optional<ns::Array> readCacheFromFile(const std::string& fileName);
    static void writeCacheToFile(const ns::Array& array, const std::string& fileName);

    // Media downloads on netWorkQueue into a path of the client resource directory, by type "0"
    // magazine (a ZIP unpacked beside it), "1" video, "2" music; the download resumes from the
    // folder tempfiles of the directory. Completion marks the row of the type's table complete.
    void downBtnOfBookWasClicked(const std::string& url, const std::string& path, const std::string& type,
                                 const std::string& mode);
    void pauseBtnOfBookWasClicked(const std::string& path);
    void pauseBtnOfAllClicked();
    void requestFinished(const net::DownloadRequest& request);
    void requestFailed(const net::DownloadRequest& request);

private:
    void playListEntry(int step);
    ns::NotificationCenter::Token audioPlayObservation_;
};
