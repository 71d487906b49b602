#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ApplicationDelegate.h"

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
class TiebaWaitingView;
class TencentOAuth;
class HttpRequestQueue;
class BaseReq;
class BaseResp;
class WBBaseRequest;
class WBBaseResponse;
class QQApiInterfaceDelegate;

struct Location {
    double latitude = 0;
    double longitude = 0;
};

// The application delegate and the holder of all app-wide state for the life of the process.
// Properties are written on the main thread; workers take copies of what they need when they start.
class LumoraAppDelegate : public ui::ApplicationDelegate {
public:
    static LumoraAppDelegate& shared();
    static std::shared_ptr<LumoraAppDelegate> sharedDelegate();
    // Starts over with a fresh state (a new process, as far as this object is concerned).
    static void resetShared();

    // The client's version code sent to the software check.
    static constexpr const char* kVersionCode = "100004";

    // Start-up: identity of the packaged app and the device, the member session, and the root
    // navigation controller with the preview sign-in screen. The window must be set before.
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

    // The open built app and the device
    std::string myCilentFlag;
    std::string clientResourcesDir;
    std::string clientUpDateTime;
    std::string verCode;
    std::string unqueSN;
    double systemVersion = 0;

    // Windows, navigation and pages
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigationController;
    std::shared_ptr<RootController> rootController;
    std::shared_ptr<ui::ViewController> previewListView;
    bool appPreView = false;
    std::string fullScreenFlag = "0";
    bool canRotate = false;
    int tab2CurSelectIndex = 0;
    double tab2ContentOffsetX = 0;
    int tabFirstIndex = 0;
    std::string curPageID;
    std::string curFunPageID;
    std::string curFunTempleteID;

    // Appearance and server settings of the open app
    std::string clientBgType;
    std::string clientBgColor;
    std::string clientBgPic;
    std::string mcNavBgColor;
    ns::Value copyrightDict;
    ns::Value advertDict;
    std::string adCount;
    std::string adCountNew;
    std::shared_ptr<ui::Button> recommendBtn;
    std::shared_ptr<WapMoveView> moreView;
    bool smsEnabled = false;
    bool picEnabled = false;

    // Member session, SMS and forum
    std::string userId;
    std::string userName;
    std::string headFace;
    bool needImageCode = false;
    int smsWaitTiem = 0;
    int countdownSecond = 0;
    std::string tiebaId;
    std::string tiebaName;

    // Sharing
    int shareType = 0;
    std::string shareUrl;
    std::string qzoneAppID;
    std::string weixinAppID;
    std::string sinaAppID;
    std::shared_ptr<TencentOAuth> tencentOAuth;
    std::string wbtoken;
    std::string wbCurrentUserID;

    // Push, media, location and other state
    ns::Value pushDict;
    ns::Array pushArray;
    std::shared_ptr<AudioStreamer> audioPlay;
    std::shared_ptr<CustomButton> audioBtn;
    std::string playMode;
    int playEnadle = 0;
    std::shared_ptr<ui::MoviePlayerController> thePlayerMovie;
    std::shared_ptr<Location> curLocation;
    std::shared_ptr<TiebaWaitingView> waitingView;
    std::shared_ptr<HttpRequestQueue> netWorkQueue;
    std::string filePath;
    int pushStatusOnce = -1;

    // Incoming URLs: the answers of the share application of shareType, and payment results,
    // which are taken only from the payment application. False when no SDK took the URL.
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
    void previewUpdatePushRecordStatus(bool status);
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

    // The init flag of an app: "init_flag_<clientUpDateTime>_<app id>". The preview client sets it
    // when it has downloaded an app and the root controller reads it; set, it means the package's
    // files must not be copied into that app's directory.
    std::string initFlagKey(const std::string& appId) const { return "init_flag_" + clientUpDateTime + "_" + appId; }

    // Orientation mask: all orientations (30) while canRotate, else portrait only (2).
    unsigned supportedInterfaceOrientations() const { return canRotate ? 30u : 2u; }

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

private:
    void playListEntry(int step);
    ns::NotificationCenter::Token audioPlayObservation_;
};
