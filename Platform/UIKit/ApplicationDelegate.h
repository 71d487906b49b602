#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

namespace ui {

class Application;
class Window;

// Interface orientations as bits of a mask (portrait 2, all but upside down 26, all 30).
enum InterfaceOrientationMask : unsigned {
    InterfaceOrientationMaskPortrait = 1u << 1,
    InterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
    InterfaceOrientationMaskLandscapeLeft = 1u << 4,
    InterfaceOrientationMaskLandscapeRight = 1u << 3,
    InterfaceOrientationMaskAll = 30,
};

// What the application tells its delegate. Every member is optional.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // options may carry the remote notification that launched the application.
    virtual bool didFinishLaunchingWithOptions(Application& app, const ns::Value& options) { return true; }
    virtual void applicationWillResignActive(Application& app) {}
    virtual void applicationDidEnterBackground(Application& app) {}
    virtual void applicationWillEnterForeground(Application& app) {}
    virtual void applicationDidBecomeActive(Application& app) {}
    virtual void applicationWillTerminate(Application& app) {}
    virtual void applicationDidReceiveMemoryWarning(Application& app) {}
    virtual unsigned supportedInterfaceOrientationsForWindow(Application& app, Window* window) {
        return InterfaceOrientationMaskPortrait;
    }
    // An incoming URL without its source (the older callback).
    virtual bool handleOpenURL(Application& app, const std::string& url) { return false; }
    // An incoming URL with the application that sent it; by default the older callback answers.
    virtual bool openURL(Application& app, const std::string& url, const std::string& sourceApplication,
                         const ns::Value& annotation) {
        return handleOpenURL(app, url);
    }
    virtual void didRegisterUserNotificationSettings(Application& app, unsigned types) {}
    // token: the raw bytes of the device token.
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application& app,
                                                                  const std::string& token) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(Application& app,
                                                                  const std::string& error) {}
    virtual void didReceiveRemoteNotification(Application& app, const ns::Value& userInfo) {}
};

}  // namespace ui
