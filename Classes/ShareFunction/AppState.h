#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"

namespace ui {
class Window;
class NavigationController;
}  // namespace ui

class TencentOAuth;
class TiebaWaitingView;

struct Location {
    double latitude = 0;
    double longitude = 0;
};

// The app-wide state that every subsystem reads: the open built app, the device, the window and
// its navigation, the open app's look and settings, the member session and the share channels.
// The application delegate fills it at start-up and as the app runs. It is written on the main
// thread only; workers take copies of what they need when they start.
struct AppState {
    static AppState& shared();
    // Back to a fresh state (a new process, as far as the state is concerned). The object stays
    // where it is, so references to it remain valid.
    static void reset();

    // The open built app and the device
    std::string myCilentFlag;  // the app id: set it through openApp
    std::string clientResourcesDir;
    std::string clientUpDateTime;
    std::string verCode;
    std::string unqueSN;
    double systemVersion = 0;

    // The window and the root navigation
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigationController;
    bool appPreView = false;
    std::string fullScreenFlag = "0";
    bool canRotate = false;
    std::string curPageID;
    std::string curFunPageID;
    std::string curFunTempleteID;

    // Look and settings of the open app
    std::string clientBgType;
    std::string clientBgColor;
    std::string clientBgPic;
    std::string mcNavBgColor;
    ns::Value copyrightDict;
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

    // The push messages received while the client runs, oldest first: id, projectId, title, url
    // and content as texts, and receivedAt, the moment of arrival (seconds since 1970).
    ns::Array pushArray;

    // Share channels
    int shareType = 0;
    std::string shareUrl;
    std::string qzoneAppID;
    std::string weixinAppID;
    std::string sinaAppID;
    std::shared_ptr<TencentOAuth> tencentOAuth;
    std::string wbtoken;
    std::string wbCurrentUserID;

    // Media, the device's place and the waiting indicator
    int playEnadle = 0;  // 1: streams play without Wi-Fi
    std::shared_ptr<Location> curLocation;
    std::shared_ptr<TiebaWaitingView> waitingView;
    std::string filePath;

    // Makes appId the open app: myCilentFlag, and the appId header of every service request sent
    // from now on.
    void openApp(const std::string& appId);

    // The init flag of an app: "init_flag_<clientUpDateTime>_<app id>". The preview client sets it
    // when it has downloaded an app and the root controller reads it; set, it means the package's
    // files must not be copied into that app's directory.
    std::string initFlagKey(const std::string& appId) const {
        return "init_flag_" + clientUpDateTime + "_" + appId;
    }
};
