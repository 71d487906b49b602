#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ApplicationDelegate.h"

namespace ui {

class Alert;
class Window;

enum class StatusBarStyle { Default = 0, LightContent = 1 };
enum class StatusBarAnimation { None = 0, Fade = 1, Slide = 2 };
enum class InterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};

// Push registration the client asked for, as recorded.
struct PushRegistration {
    enum class Kind { UserNotificationSettings, RemoteNotifications, RemoteNotificationTypes };
    Kind kind;
    unsigned types = 0;
};

// The running application: its delegate, windows, status bar and the outside effects it was
// asked for (opened URLs, push registration, alerts), which are recorded rather than performed.
class Application {
public:
    static Application& shared();
    // Starts over with a fresh application (tests; the program makes one at start).
    static void resetShared();

    // Delegate and life cycle.
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> d) { delegate_ = std::move(d); }
    bool launch(std::shared_ptr<ApplicationDelegate> delegate, const ns::Value& options = ns::Value());
    void enterBackground();
    void enterForeground();
    // An URL sent by another application.
    bool openIncomingURL(const std::string& url, const std::string& sourceApplication = {},
                         const ns::Value& annotation = ns::Value());
    void receiveRemoteNotification(const ns::Value& userInfo);
    // The answer of the push service to a registration.
    void deliverDeviceToken(const std::string& token);
    void failPushRegistration(const std::string& error);

    // Windows.
    const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void makeKeyWindow(const std::shared_ptr<Window>& window);

    // Status bar.
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::None);
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle s, bool animated = false) { statusBarStyle_ = s; }
    InterfaceOrientation statusBarOrientation() const { return orientation_; }
    void setStatusBarOrientation(InterfaceOrientation o, bool animated = false) { orientation_ = o; }
    bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
    void setNetworkActivityIndicatorVisible(bool v) { networkActivity_ = v; }
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long n) { badge_ = n; }

    // URLs of other applications: every request is recorded; the answers go by scheme.
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    const std::vector<std::string>& queriedURLs() const { return queriedURLs_; }
    void setCanOpenScheme(const std::string& scheme, bool can) { schemes_[scheme] = can; }

    // Push registration: recorded.
    void registerUserNotificationSettings(unsigned types);
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(unsigned types);
    const std::vector<PushRegistration>& pushRegistrations() const { return pushRegistrations_; }
    bool isRegisteredForRemoteNotifications() const { return registered_; }

    // Alerts and sheets, in the order they were shown.
    void alertShown(const std::shared_ptr<Alert>& alert) { alerts_.push_back(alert); }
    const std::vector<std::shared_ptr<Alert>>& shownAlerts() const { return alerts_; }
    // The last shown alert that is still visible.
    std::shared_ptr<Alert> visibleAlert() const;

private:
    Application();

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::vector<std::shared_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    bool statusBarHidden_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    bool networkActivity_ = false;
    long badge_ = 0;
    std::vector<std::string> openedURLs_;
    std::vector<std::string> queriedURLs_;
    std::map<std::string, bool> schemes_;
    std::vector<PushRegistration> pushRegistrations_;
    bool registered_ = false;
    std::vector<std::shared_ptr<Alert>> alerts_;
};

}  // namespace ui
