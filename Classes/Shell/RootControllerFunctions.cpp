/*
 * Opens the function pages of the app and carries out what they ask for. loadFunView reads a
 * page's JSON file, and its module code picks the handler: message, call, map, video, forum, or a
 * shop or member screen. Several actions finish later in a delegate callback, so what they need is
 * kept meanwhile in members such as callNumber, alertMsg and navLocation, and alerts and sheets
 * are told apart by tag. Directions depend on the place stored in AppState by the location
 * callbacks, and without one the person is asked to try again.
 */
#include <cstdio>

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/FunAppStoreJson.h"
#include "Classes/Config/FunMapNavigationJson.h"
#include "Classes/Config/FunPageSMSJson.h"
#include "Classes/Config/FunPageTelJson.h"
#include "Classes/Config/FunVideoInfoJson.h"
#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/ShareAndFunctions/FunMapViewController.h"
#include "Classes/ShareAndFunctions/FunVideoController.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertController.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/MessageResult.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/Shell/RootController.h"
#include "Classes/Shell/ShownText.h"
#include "Classes/StaticItemView/MapPinView.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Map/MapItem.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Window.h"

namespace {

// Used in this file against the whole numbers 6 and 8, so the major version decides: 7.1 takes the
// older branch of a test for 8, and 8.0 the newer one.
double systemVersion() {
    return ns::Value(ui::Device::current().systemVersion()).doubleValue();
}

// Empty text gives an empty list, not a list with one empty entry. Otherwise there is one part
// more than there are commas, untrimmed and with empty parts kept: "1,,2" gives "1", "" and "2".
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The controller that presents: the current page, or the root controller when there is none.
std::shared_ptr<ui::ViewController> presenterOf(const std::shared_ptr<ui::ViewController>& current,
                                                const std::shared_ptr<ui::ViewController>& root) {
    return current ? current : root;
}

}  // namespace

// An id without a file in the client resource directory is ignored silently. With id "12" the file
// looked for is fun_12.json.
void RootController::loadFunView(const std::string& funId,
                                 const std::shared_ptr<ui::ViewController>& current) {
    const std::string& dir = AppState::shared().clientResourcesDir;
    const std::string fileName = "fun_" + funId + ".json";
    const auto path = PlainName::join(dir, fileName);
    if (!path || !ns::FileManager::fileExists(*path)) return;
    // Not an object (or unreadable): the empty object, whose code matches nothing.
    ns::Value page = ConfigFile::readObject(fileName, dir);
    // The codes from 3102 to 3109 lead to handlers that settle the navigation colour and then need
    // a signed-in member; 3101 needs only the sign-in. A new code needs a case here, or its page
    // does nothing.
    switch (page["sys_moduleType"].intValue()) {
        case 3001:
            showFunPageSms(page, current);
            break;
        case 3002:
            showFunPageTel(page, current);
            break;
        case 3004:
            showFunPageGoMap(page, current);
            break;
        case 3009:
            showFunPageGoVideo(page, current);
            break;
        case 3010: {
            // The page is stored before the forum is opened, so anything that reads TieBaInfo from
            // then on gets this page and not the one opened before it.
            auto& defaults = ns::UserDefaults::standardUserDefaults();
            defaults.setObject(page, "TieBaInfo");
            defaults.synchronize();
            showFunPageGoTieba(page, current);
            break;
        }
        case 3101:
            showFunPageGoMcMemberInfo(page, current);
            break;
        case 3102:
            showFunPageGoMcProductShopCart(page, current);
            break;
        case 3103:
            showFunPageGoMcProductOrder(page, current);
            break;
        case 3104:
            showFunPageGoMcProductFavor(page, current);
            break;
        case 3105:
            showFunPageGoMcProductHistory(page, current);
            break;
        case 3106:
            showFunPageGoMcProductAddress(page, current);
            break;
        case 3107:
            showFunPageGoMcProductComment(page, current);
            break;
        case 3108:
            showFunPageGoMcInfoReply(page, current);
            break;
        case 3109:
            showFunPageGoMcInfoFavor(page, current);
            break;
        default:
            break;
    }
}

// SMS

void RootController::showFunPageSms(const ns::Value& page,
                                    const std::shared_ptr<ui::ViewController>& current) {
    auto sms = FunPageSMSJson().parserJson(page, AppState::shared().clientResourcesDir);
    // A page without a text or numbers sends none: "(null)" is never a message.
    sendSMS(shownText(sms->text), shownText(sms->tel), current);
    // Kept for the alert that follows the composer, which shows this text under the result title.
    // sendSMS doesn't set it, so any other caller has to set alertMsg as well, or the alert
    // repeats the text of an earlier message.
    alertMsg = shownText(sms->text);
}

// Both checks come before the composer is created, and each ends with its own alert. The outcome
// isn't known on return: it reaches messageComposeViewController through the delegate.
void RootController::sendSMS(const std::string& body, const std::string& phoneNo,
                             const std::shared_ptr<ui::ViewController>& current) {
    if (!ui::MessageComposeViewController::isAvailable()) {
        showSimpleAlert("iOS版本过低,iOS4.0以上才支持发送短信", "", "关 闭");
        return;
    }
    if (!ui::MessageComposeViewController::canSendText()) {
        showSimpleAlert("设备没有短信功能！", "", "关 闭");
        return;
    }
    auto composer = ui::MessageComposeViewController::create();
    composer->setBody(body);
    // One string carries all the numbers: "111,222" becomes two recipients, and an empty string
    // leaves the list empty for the person to fill in.
    composer->setRecipients(splitAtCommas(phoneNo));
    composer->setMessageComposeDelegate(me());
    presenterOf(current, me())->presentViewController(composer, true);
    // Only "0" shows the status bar; any other value, the empty string included, hides it. It is
    // set after presenting, so that it applies while the composer is up.
    ui::Application::shared().setStatusBarHidden(fullScreenFlag != "0");
    // The title and button belong to the composer's own top controller, so they can be changed
    // only if it has one, and the button only if it exists.
    if (auto top = composer->topViewController()) {
        top->setTitle("新短信");
        if (auto& cancel = top->navigationItem().rightBarButtonItem) cancel->title = "取 消";
    }
}

void RootController::messageComposeViewController(ui::MessageComposeViewController& composer,
                                                  ui::MessageComposeResult result) {
    auto& application = ui::Application::shared();
    if (ns::Value(fullScreenFlag).boolValue()) application.setStatusBarHidden(true);
    // A result may have no alert, in which case the composer just closes. The value is copied into
    // the completion block, because this method has returned by the time an animated dismissal
    // ends.
    const auto alert = MessageResult::alertFor(result);
    // The result alert comes once the composer has gone: presented over the composer, it would
    // leave with it unseen.
    std::weak_ptr<RootController> weak = me();
    // The block holds the controller weakly, so a pending dismissal neither keeps it alive nor
    // calls into it once it is gone.
    composer.dismissViewController(true, [weak, alert] {
        auto self = weak.lock();
        if (!self) return;
        if (alert) self->showSimpleAlert(alert->title, self->alertMsg, alert->button);
    });
    // The same test as in sendSMS, and the last word on the status bar here. It stands outside the
    // completion block, so it applies whether or not there is an alert to show.
    application.setStatusBarHidden(fullScreenFlag != "0");
}

// Phone call

void RootController::showFunPageTel(const ns::Value& page,
                                    const std::shared_ptr<ui::ViewController>& current) {
    auto tel = FunPageTelJson().parserJson(page, AppState::shared().clientResourcesDir);
    // Held in a member because dialling waits for a button, long after this method has returned.
    // The action sheet, the newer alert controller and the alert with tag 3 all dial from it.
    callNumber = shownText(tel->tel);
    const std::string title = "电话:" + callNumber;
    // Alert controllers exist from iOS 8 on. Older systems get an action sheet, whose answer comes
    // through the delegate and not through a closure.
    if (systemVersion() >= 8) {
        auto sheet = CustomAlertController::create(title, "", ui::AlertControllerStyle::ActionSheet);
        sheet->addAction({"取消", ui::AlertActionStyle::Cancel, nullptr});
        std::weak_ptr<RootController> weak = me();
        // The number is read when the button is tapped, not when the sheet is built. The weak
        // reference keeps the stored closure from holding this controller alive.
        sheet->addAction({"拨打电话", ui::AlertActionStyle::Destructive, [weak](const ui::AlertAction&) {
                              if (auto self = weak.lock())
                                  ui::Application::shared().openURL("tel://" + self->callNumber);
                          }});
        presentViewController(sheet, true);
        return;
    }
    auto sheet = ui::ActionSheet::create(title, me(), "取消", "拨打电话");
    // didDismissWithButtonIndex dials only for a sheet with tag 1, so without this line the call
    // button would do nothing.
    sheet->setTag(1);
    sheet->showInView(AppState::shared().window);
}

// Button 0 is the destructive one, here the call button, so any other index means that the person
// backed out. A sheet with tag 2 is only hidden.
void RootController::didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) {
    if (sheet.tag() == 1) {
        sheet.setHidden(true);
        if (index == 0) ui::Application::shared().openURL("tel://" + callNumber);
    } else if (sheet.tag() == 2) {
        sheet.setHidden(true);
    }
}

void RootController::callOut(const std::string& number) {
    ui::Application::shared().openURL("tel://" + number);
}

// Map navigation, video and forum

void RootController::showFunPageGoMap(const ns::Value& page,
                                      const std::shared_ptr<ui::ViewController>& current) {
    // The parsed map items are handed over in the constructor, and the map is presented over the
    // current page rather than pushed.
    auto info = FunMapNavigationJson().parserJson(page, AppState::shared().clientResourcesDir);
    presenterOf(current, me())
        ->presentViewController(std::make_shared<FunMapViewController>(info->mapItems), true);
}

void RootController::showFunPageGoVideo(const ns::Value& page,
                                        const std::shared_ptr<ui::ViewController>& current) {
    auto info = FunVideoInfoJson().parserJson(page, AppState::shared().clientResourcesDir);
    presenterOf(current, me())->presentViewController(std::make_shared<FunVideoController>(info), true);
}

void RootController::showFunPageGoTieba(const ns::Value& page,
                                        const std::shared_ptr<ui::ViewController>& current) {
    // Unlike the map and the video, the forum is pushed, so it needs a navigation controller
    // around the presenting page. If that or the screen itself is missing, nothing happens.
    auto forum = ScreenDirectory::open(screens::forum::forum, page);
    auto navigation = presenterOf(current, me())->navigationController();
    if (forum && navigation) navigation->pushViewController(forum, true);
}

// Member and shop screens: pushed on the root stack once a member is signed in.

void RootController::showFunPageGoMcMemberInfo(const ns::Value&, const std::shared_ptr<ui::ViewController>&) {
    // The screen opens only if the check answers true; otherwise this method does nothing more.
    // The check gets the root controller, whichever page asked. No colour is set first, unlike in
    // the shop handlers below.
    if (PublicMethod::checkUserLogin(me())) goMcMemberInfo();
}

void RootController::showFunPageGoMcProductShopCart(const ns::Value& page,
                                                    const std::shared_ptr<ui::ViewController>&) {
    // The colour is settled before the sign-in check, so it is in place even when the check
    // answers false and no screen is opened. The handlers below keep the same order.
    initMcNavBgColor(page);
    if (PublicMethod::checkUserLogin(me())) goMcProductShopCart();
}

void RootController::showFunPageGoMcProductOrder(const ns::Value& page,
                                                 const std::shared_ptr<ui::ViewController>&) {
    initMcNavBgColor(page);
    if (PublicMethod::checkUserLogin(me())) goMcProductOrder();
}

void RootController::showFunPageGoMcProductFavor(const ns::Value& page,
                                                 const std::shared_ptr<ui::ViewController>&) {
    initMcNavBgColor(page);
    if (PublicMethod::checkUserLogin(me())) goMcProductFavor();
}

void RootController::showFunPageGoMcProductHistory(const ns::Value& page,
                                                   const std::shared_ptr<ui::ViewController>&) {
    initMcNavBgColor(page);
    if (PublicMethod::checkUserLogin(me())) goMcProductHistory();
}

void RootController::showFunPageGoMcProductAddress(const ns::Value& page,
                                                   const std::shared_ptr<ui::ViewController>&) {
    initMcNavBgColor(page);
    if (PublicMethod::checkUserLogin(me())) goMcProductAddress();
}

void RootController::showFunPageGoMcProductComment(const ns::Value& page,
                                                   const std::shared_ptr<ui::ViewController>&) {
    initMcNavBgColor(page);
    if (PublicMethod::checkUserLogin(me())) goMcProductComment();
}

void RootController::showFunPageGoMcInfoReply(const ns::Value& page,
                                              const std::shared_ptr<ui::ViewController>&) {
    initMcNavBgColor(page);
    if (PublicMethod::checkUserLogin(me())) goMcMcInfoReply();
}

void RootController::showFunPageGoMcInfoFavor(const ns::Value& page,
                                              const std::shared_ptr<ui::ViewController>&) {
    initMcNavBgColor(page);
    if (PublicMethod::checkUserLogin(me())) goMcInfoFavor();
}

// The go methods below all end here. A screen the directory could not supply, or a missing
// navigation controller, makes the push a silent no-op, so those methods need no checks of their
// own.
void RootController::pushScreen(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto navigation = navigationController(); navigation && screen)
        navigation->pushViewController(screen, true);
}

void RootController::goMcMemberInfo() {
    pushScreen(ScreenDirectory::open(screens::member::info));
}
void RootController::goMcProductShopCart() {
    // The cart is the one screen among these that is given this controller when it is opened.
    pushScreen(ScreenDirectory::open(screens::shop::cart, me()));
}
void RootController::goMcProductOrder() {
    pushScreen(ScreenDirectory::open(screens::shop::orders));
}
void RootController::goMcProductFavor() {
    pushScreen(ScreenDirectory::open(screens::products::favourites));
}
void RootController::goMcProductHistory() {
    pushScreen(ScreenDirectory::open(screens::products::history));
}
void RootController::goMcProductAddress() {
    pushScreen(ScreenDirectory::open(screens::shop::addresses));
}
void RootController::goMcProductComment() {
    pushScreen(ScreenDirectory::open(screens::products::comments));
}
void RootController::goMcMcInfoReply() {
    pushScreen(ScreenDirectory::open(screens::news::replies));
}
void RootController::goMcInfoFavor() {
    pushScreen(ScreenDirectory::open(screens::news::favourites));
}

// The first colour found wins: once mcNavBgColor is set, later pages don't change it and their
// files aren't even read. The colour comes from the first item of the file named by the page's
// pageFile entry.
void RootController::initMcNavBgColor(const ns::Value& page) {
    auto& app = AppState::shared();
    if (!app.mcNavBgColor.empty()) return;
    auto info = LumoraPageInfoJson().parserJson(page["pageFile"].description(), app.clientResourcesDir);
    if (!info || !info->items || info->items->empty()) return;
    // A page file without the colour leaves it unset, so that the default colour stays in use.
    std::string colour = shownText(info->items->front()["style_navBgColor"].description());
    if (!colour.empty()) app.mcNavBgColor = colour;
}

// App Store page

void RootController::showFunPageGoAppStore(const std::string& pageId, const std::string& templeteId) {
    FunAppStoreJson parser;
    // The template id comes before the page id in the file name, the reverse of the parameter
    // order: page "12" with template "3" reads page_3_12.json.
    auto info = parser.parserJson("page_" + templeteId + "_" + pageId + ".json",
                                  AppState::shared().clientResourcesDir);
    goAppStore(info->pageName.description(), info->addressIOS.description());
}

// The second address is a fallback and is opened without being tested, so it should be one that
// the system can handle by itself, such as a web address.
void RootController::goAppStore(const std::string& first, const std::string& second) {
    auto& application = ui::Application::shared();
    application.openURL(application.canOpenURL(first) ? first : second);
}

// Directions and the device's place

void RootController::goGoogleMap(const std::shared_ptr<MapPinView>& pin) {
    if (!pin) return;
    // Stored before the place is checked, because the retry button of the alert below calls this
    // method again with navLocation.
    navLocation = pin;
    const double latitude = pin->locationLatitude;
    const double longitude = pin->locationLongitude;
    auto& app = AppState::shared();
    // Without a stored place there is no route to draw. With location services on, the alert
    // offers a retry and carries tag 5, which leads to its case in the alert callback. With
    // services off a retry would be of no use, so there is only a button to close it.
    if (!app.curLocation) {
        std::shared_ptr<CustomAlertView> alert;
        if (mk::LocationManager::locationServicesEnabled()) {
            alert = CustomAlertView::create("正在获取您的位置，请稍后重试！", "", me(), "确定", {"重试"});
            alert->setTag(5);
        } else {
            alert = CustomAlertView::create("定位服务未开启", "请在系统设置中开启定位服务。", me(), "知道了");
        }
        std::weak_ptr<RootController> weak = me();
        // The alert is shown from the main run loop, after the present call has unwound. The block
        // owns the alert, which would otherwise be released on return, but holds the controller
        // weakly.
        ns::RunLoop::main().post([weak, alert] {
            if (auto self = weak.lock()) self->showAlertView(alert);
        });
        return;
    }
    const Location here = *app.curLocation;
    // Before iOS 6 the route is opened as a web address with both ends written out. From iOS 6 on
    // it goes to the Maps app as map items.
    if (systemVersion() < 6.0) {
        // Four coordinates with six decimals take at most 42 characters, as in -90.000000 and
        // -180.000000, and the fixed text takes 21, so 160 leaves ample room for valid places.
        char query[160];
        std::snprintf(query, sizeof query, "/maps?daddr=%f,%f&saddr=%f,%f", latitude, longitude,
                      here.latitude, here.longitude);
        ui::Application::shared().openURL(std::string(kWebMapsBase) + query);
        return;
    }
    auto destination = mk::MapItem::withPlacemark({latitude, longitude});
    destination->name = "Destination";
    // The route starts from the system's own current location item, not from the stored
    // coordinates; on this branch curLocation only decides whether the route is offered.
    mk::MapItem::openMapsWithItems(
        {mk::MapItem::mapItemForCurrentLocation(), destination},
        ns::Dictionary{{mk::kLaunchOptionsDirectionsModeKey, mk::kLaunchOptionsDirectionsModeDriving},
                       {mk::kLaunchOptionsShowsTrafficKey, true}});
}

// The location manager is created once and kept in a member, since it has to outlive this call to
// deliver a fix. Calling this again reuses it and starts the updates anew.
void RootController::getCurPosition() {
    if (!locationManager) locationManager = mk::LocationManager::create();
    if (!mk::LocationManager::locationServicesEnabled()) return;
    // The delegate and the limits are set before the updates start, so that the first fix already
    // reaches didUpdateToLocation. The distance filter is in metres.
    locationManager->setDelegate(me());
    locationManager->setDesiredAccuracy(mk::LocationManager::kAccuracyBest);
    locationManager->setDistanceFilter(10);
    locationManager->startUpdatingLocation();
}

void RootController::didUpdateToLocation(mk::LocationManager& manager, const mk::Location& newLocation,
                                         const std::optional<mk::Location>&) {
    // Each fix replaces the stored object instead of changing it, so code still holding the
    // earlier pointer keeps a consistent pair of coordinates.
    AppState::shared().curLocation = std::make_shared<Location>(
        Location{newLocation.coordinate.latitude, newLocation.coordinate.longitude});
    // The place is committed for the first fix only; later ones just refresh curLocation. The flag
    // is raised before the work is detached, so another fix arriving meanwhile doesn't start it
    // twice.
    if (!located) {
        located = true;
        ns::RunLoop::main().detach([] { commitLocation(); });
    }
    // The fix that was asked for has come: the device stops looking until it is asked again.
    manager.stopUpdatingLocation();
}

// A failed attempt leaves the stored place as it was. If there was none, the next request for
// directions shows its alert again.
void RootController::didFailWithError(mk::LocationManager&, const ui::Error&) {}

// Alerts

void RootController::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    if (auto* custom = dynamic_cast<CustomAlertView*>(&alert); custom && !custom->url().empty()) {
        // The address is opened only when the person confirms, never on the cancel button.
        if (index == 1) ui::Application::shared().openURL(custom->url());
        return;
    }
    switch (alert.tag()) {
        case 1:
            alert.setHidden(true);
            if (index == 1) updateProgress();
            break;
        case 2:
            mainEntrance();
            break;
        case 3:
            alert.setHidden(true);
            if (index == 1) callOut(callNumber);
            break;
        case 4:
            alert.setHidden(true);
            if (index == 1) {
                auto& app = AppState::shared();
                showFunPageGoAppStore(app.curFunPageID, app.curFunTempleteID);
            }
            break;
        case 5:
            alert.setHidden(true);
            if (index == 1) {
                // getCurPosition only starts the search, and the fix arrives through
                // didUpdateToLocation. If no place is stored yet when goGoogleMap runs, its alert
                // appears again and the person can retry once more.
                getCurPosition();
                goGoogleMap(navLocation);
            }
            break;
        default:
            break;
    }
}

void RootController::showAlertView(const std::shared_ptr<ui::AlertView>& alert) {
    if (alert) alert->show();
}

void RootController::showAlertController(const std::shared_ptr<ui::AlertController>& controller) {
    if (controller) presentViewController(controller, true);
}

// From iOS 8 on the alert is presented at once from this controller, so whatever it has presented
// before should be gone first, as the message callback sees to. Older systems show it from the
// main run loop instead.
void RootController::showSimpleAlert(const std::string& title, const std::string& message,
                                     const std::string& button) {
    if (systemVersion() >= 8) {
        auto alert = CustomAlertController::create(title, message, ui::AlertControllerStyle::Alert);
        alert->addAction({button, ui::AlertActionStyle::Cancel, nullptr});
        presentViewController(alert, true);
        return;
    }
    auto alert = CustomAlertView::create(title, message, me(), button);
    std::weak_ptr<RootController> weak = me();
    ns::RunLoop::main().post([weak, alert] {
        if (auto self = weak.lock()) self->showAlertView(alert);
    });
}
