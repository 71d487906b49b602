/*
 * Starts the application and owns the one delegate object that the rest of the program reaches.
 * Launching fills AppState with the identity of the app and device first, because the service
 * settings copy those values, then starts the download queue and shows the sign-in screen. Moves
 * to and from the background are passed on as notifications. The tab bar calls keep a stack of ids
 * in a vector that launching empties.
 */
#include "Classes/Shell/LumoraAppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/DeviceHardware.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HttpRequestQueue.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

namespace {
// Returns the pointer by reference so that resetShared can swap the object. The delegate is
// created on first use.
std::shared_ptr<LumoraAppDelegate>& instance() {
    static std::shared_ptr<LumoraAppDelegate> delegate = std::make_shared<LumoraAppDelegate>();
    return delegate;
}
}  // namespace

LumoraAppDelegate& LumoraAppDelegate::shared() {
    return *instance();
}

// The returned pointer shares ownership, so it outlives resetShared; a reference from shared()
// does not keep the old delegate alive.
std::shared_ptr<LumoraAppDelegate> LumoraAppDelegate::sharedDelegate() {
    return instance();
}

void LumoraAppDelegate::resetShared() {
    instance() = std::make_shared<LumoraAppDelegate>();
    AppState::reset();
}

bool LumoraAppDelegate::didFinishLaunchingWithOptions(ui::Application& app, const ns::Value& options) {
    AppState& state = AppState::shared();
    // Seeds std::rand, which playListEntry uses to pick a random track.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    state.systemVersion = ns::Value(ui::Device::current().systemVersion()).doubleValue();
    tabbarInitial();
    state.pushArray = ns::Array{};

    // A missing or unreadable appId.plist leaves ids a default Value, and start-up goes on.
    ns::Value ids;
    if (auto path = ns::Bundle::mainBundle().pathForResource("appId", "plist")) {
        ids = ns::PropertyList::dictionaryWithContentsOfFile(*path).value_or(ns::Value());
    }
    state.myCilentFlag = ids["CLIENTAPPID"].description();
    state.clientUpDateTime = ids["CLIENTUPDATETIME"].description();
    state.verCode = kVersionCode;

    // From version 7 iOS gives every app the same placeholder MAC address, so the vendor
    // identifier replaces it there.
    state.unqueSN = DeviceHardware::macaddress().value_or(std::string());
    if (state.systemVersion >= 7) state.unqueSN = ui::Device::current().identifierForVendor();

    MemberSession::restore();
    ns::Value session = ns::UserDefaults::standardUserDefaults().objectForKey(MemberSession::kDefaultsKey);
    std::string savedPlayMode =
        session["playMode"].isMissing() ? std::string() : session["playMode"].description();
    // "0" repeats the current track, "1" moves to the next and "2" picks a random one, as
    // playNextAudioWithString reads it.
    playMode = savedPlayMode.empty() ? "0" : savedPlayMode;

    netWorkQueue = net::HttpRequestQueue::create();
    netWorkQueue->reset();
    netWorkQueue->setShowAccurateProgress(true);
    netWorkQueue->go();

    state.filePath.clear();
    // -1 equals neither 0 nor 1, so the first status update after launch is sent rather than taken
    // as known.
    pushStatusOnce = -1;
    // Must follow the assignments of myCilentFlag and unqueSN, which it copies.
    updateServiceSettings();

    app.setStatusBarHidden(false);
    state.fullScreenFlag = "0";

    auto& navigation = state.navigationController;
    navigation = ui::NavigationController::create(ScreenDirectory::open(screens::preview::signIn));
    navigation->setNavigationBarHidden(true);
    if (auto& window = state.window) {
        window->setRootViewController(navigation);
        window->setBackgroundColor(ui::Color::blackColor());
        window->addSubview(navigation->view());
        window->makeKeyAndVisible();
    }
    if (state.systemVersion >= 7) app.setStatusBarStyle(ui::StatusBarStyle::LightContent);

    const ns::Value& message = options["UIApplicationLaunchOptionsRemoteNotificationKey"];
    // Only a dictionary with "aps" counts as a push message. Unlike didReceiveRemoteNotification,
    // this path does not add to pushArray.
    if (message.isDictionary() && message.contains("aps")) pushDict = pushMessage(message);

    app.setApplicationIconBadgeNumber(0);
    return true;
}

void LumoraAppDelegate::updateServiceSettings() const {
    // Starts from the current settings and replaces three fields, so the others survive the set.
    ServiceSettings settings = ServiceSettings::current();
    settings.appId = AppState::shared().myCilentFlag;
    settings.deviceIdentifier = AppState::shared().unqueSN;
    settings.appVersion =
        ns::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleVersion").description();
    ServiceSettings::set(std::move(settings));
}

void LumoraAppDelegate::applicationDidEnterBackground(ui::Application& app) {
    ns::NotificationCenter::defaultCenter().post("didEnterBackground", this);
    app.setApplicationIconBadgeNumber(0);
}

void LumoraAppDelegate::applicationWillEnterForeground(ui::Application& app) {
    ns::NotificationCenter::defaultCenter().post("willEnterForeground", this);
}

void LumoraAppDelegate::showAlertView(const std::shared_ptr<ui::AlertView>& alertView) {
    if (alertView) alertView->show();
}

unsigned LumoraAppDelegate::supportedInterfaceOrientations() const {
    // 30 is 2 + 4 + 8 + 16, one bit for each of the four orientations.
    return AppState::shared().canRotate ? 30u : 2u;
}

void LumoraAppDelegate::tabbarInitial() {
    tabbarArray_.clear();
}

void LumoraAppDelegate::tabbarPush(const std::string* tabbarId) {
    if (tabbarId) tabbarArray_.push_back(*tabbarId);
}

void LumoraAppDelegate::tabbarPop() {
    if (!tabbarArray_.empty()) tabbarArray_.pop_back();
}

void LumoraAppDelegate::tabbarPopToRoot() {
    // Keeps the oldest id: three entries shrink to the first. The size test matters because
    // resize(1) on an empty stack would add an empty id.
    if (tabbarArray_.size() >= 2) tabbarArray_.resize(1);
}

std::string LumoraAppDelegate::tabbarLastObject() const {
    return tabbarArray_.empty() ? "0" : tabbarArray_.back();
}
