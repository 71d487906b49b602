/*
 * Plays the part of the running application: outside events come in as method calls and go on to
 * the delegate, while requests to the platform are recorded. One shared instance holds the
 * delegate, windows, alerts and records, and resetShared replaces it along with the pasteboard and
 * sound state. Launch comes first, since events are dropped while there is no delegate.
 */
#include "Platform/UIKit/Application.h"

#include <algorithm>
#include <functional>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/SystemSound.h"
#include "Platform/UIKit/Window.h"

namespace ui {

namespace {
std::unique_ptr<Application>& instance() {
    // Created on first use, and held by pointer so that resetShared can put a new application in
    // its place.
    static std::unique_ptr<Application> app;
    return app;
}
}  // namespace

Application::Application() {
    for (const char* s :
         {"http", "https", "tel", "sms", "mailto", "itms", "itms-apps", "itms-services", "maps"})
        schemes_[s] = true;
}

Application& Application::shared() {
    if (!instance()) instance().reset(new Application());
    return *instance();
}

void Application::resetShared() {
    // References obtained from shared() before this call are no longer valid after it.
    instance().reset(new Application());
    Pasteboard::general().clear();
    SystemSound::reset();
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate, const ns::Value& options) {
    delegate_ = std::move(delegate);
    if (!delegate_) return false;
    // The local copy keeps the delegate alive even if a callback replaces delegate_.
    auto d = delegate_;
    bool ok = d->didFinishLaunchingWithOptions(*this, options);
    // Activation follows whatever the launch callback returned; ok only becomes the result.
    d->applicationDidBecomeActive(*this);
    return ok;
}

void Application::enterBackground() {
    if (auto d = delegate_) {
        d->applicationWillResignActive(*this);
        d->applicationDidEnterBackground(*this);
    }
}

void Application::enterForeground() {
    if (auto d = delegate_) {
        d->applicationWillEnterForeground(*this);
        d->applicationDidBecomeActive(*this);
    }
}

bool Application::openIncomingURL(const std::string& url, const std::string& sourceApplication,
                                  const ns::Value& annotation) {
    auto d = delegate_;
    return d && d->openURL(*this, url, sourceApplication, annotation);
}

void Application::receiveRemoteNotification(const ns::Value& userInfo) {
    if (auto d = delegate_) d->didReceiveRemoteNotification(*this, userInfo);
}

void Application::deliverDeviceToken(const std::string& token) {
    // Set before the callback, so the delegate already finds the application registered.
    registered_ = true;
    if (auto d = delegate_) d->didRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void Application::failPushRegistration(const std::string& error) {
    if (auto d = delegate_) d->didFailToRegisterForRemoteNotificationsWithError(*this, error);
}

void Application::makeKeyWindow(const std::shared_ptr<Window>& window) {
    if (!window) return;
    // A window is listed once, however often it becomes key.
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) windows_.push_back(window);
    keyWindow_ = window;
}

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation) {
    statusBarHidden_ = hidden;
    // Bars below the status bar move: every view lays out again.
    std::function<void(View&)> mark = [&mark](View& v) {
        v.setNeedsLayout();
        for (auto& sub : v.subviews()) mark(*sub);
    };
    for (auto& w : windows_) mark(*w);
}

namespace {
std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    // No colon, or one at the very start, gives an empty scheme; "TEL:123" gives "tel".
    if (colon == std::string::npos || colon == 0) return {};
    std::string s = url.substr(0, colon);
    // The unsigned parameter matters because tolower is undefined for negative char values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

bool Application::canOpenURL(const std::string& url) {
    // Recorded before the lookup, so refused URLs appear in the list too.
    queriedURLs_.push_back(url);
    auto it = schemes_.find(schemeOf(url));
    return it != schemes_.end() && it->second;
}

bool Application::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    // Nothing is really opened: the result only says whether the scheme is marked as available.
    auto it = schemes_.find(schemeOf(url));
    return it != schemes_.end() && it->second;
}

void Application::registerUserNotificationSettings(unsigned types) {
    pushRegistrations_.push_back({PushRegistration::Kind::UserNotificationSettings, types});
    // The platform answers later, on the main queue.
    ns::RunLoop::main().post([d = delegate_, types] {
        if (d) d->didRegisterUserNotificationSettings(Application::shared(), types);
    });
}

void Application::registerForRemoteNotifications() {
    // Only records the request; the outcome arrives through deliverDeviceToken or
    // failPushRegistration.
    pushRegistrations_.push_back({PushRegistration::Kind::RemoteNotifications, 0});
}

void Application::registerForRemoteNotificationTypes(unsigned types) {
    pushRegistrations_.push_back({PushRegistration::Kind::RemoteNotificationTypes, types});
}

std::shared_ptr<Alert> Application::visibleAlert() const {
    // Searches from the newest, so with several alerts up the one shown last is returned;
    // dismissed ones are passed over.
    for (auto it = alerts_.rbegin(); it != alerts_.rend(); ++it) {
        if ((*it)->isVisible()) return *it;
    }
    return nullptr;
}

}  // namespace ui
