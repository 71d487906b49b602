/*
 * Opens the sample app's function pages by id and checks what each one brings up: a presented
 * controller, a pushed screen, an alert or an opened URL. A typical test calls open(), which loads
 * the page and lets half a second pass, then reads the result from the window's presentation chain
 * or from the application's records of alerts and URLs. Those records grow during a test, so most
 * checks compare a count taken before a step with the count after it. The sign-in, the device
 * version, the location source and the SMS settings are process-wide state, which the fixture
 * resets around each test. Tests that write client files do so before they load the page that
 * reads them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/Forum/SideDrawerController.h"
#include "Classes/Forum/TiebaRightMenuView.h"
#include "Classes/Forum/TiebaView.h"
#include "Classes/Member/MemberInfoView.h"
#include "Classes/Member/MemberLoginView.h"
#include "Classes/News/InfoFavorListView.h"
#include "Classes/News/InfoReplymeListView.h"
#include "Classes/Products/HistoryListView.h"
#include "Classes/Products/ProductCommentCenterView.h"
#include "Classes/Products/ProductFavorListView.h"
#include "Classes/ShareAndFunctions/FunMapView.h"
#include "Classes/ShareAndFunctions/FunMapViewController.h"
#include "Classes/ShareAndFunctions/FunVideoController.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/Shop/AddressListView.h"
#include "Classes/Shop/OrderListView.h"
#include "Classes/Shop/ShopCartListView.h"
#include "Classes/StaticItemView/MapPinView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Map/AnnotationView.h"
#include "Platform/Map/LocationManager.h"
#include "Platform/Map/MapItem.h"
#include "Platform/Map/MapView.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/AlertController.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/MessageComposeViewController.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/Shell/SampleAppPageTest.h"

namespace shell_test {
namespace {

// The sample app's function pages opened from its main page, with the device's place, the maps
// application and the SMS settings back to their defaults.
class FunctionPagesTest : public SampleAppPageTest {
protected:
    // The device defaults are restored before the base set-up, so whatever that starts already
    // sees them. The stored sign-in is removed afterwards, so each test begins signed out even
    // when an earlier one called signIn().
    void SetUp() override {
        resetDevice();
        SampleAppPageTest::SetUp();
        ns::UserDefaults::standardUserDefaults().removeObjectForKey("userInfoDefaults");
    }
    // The base tears down first, under the settings the test used. The reset after it keeps a
    // changed version, place or SMS setting from reaching tests of other fixtures in the same
    // process.
    void TearDown() override {
        SampleAppPageTest::TearDown();
        resetDevice();
    }
    // The settings belong to shared objects and outlive a test. 8.1 is the version the tests here
    // start from; those that need older behaviour set 7.1 or 5.1 themselves.
    static void resetDevice() {
        mk::LocationSource::shared().reset();
        mk::MapsApplication::shared().reset();
        ui::MessageComposeViewController::setAvailable(true);
        ui::MessageComposeViewController::setCanSendText(true);
        ui::Device::current().setSystemVersion("8.1");
    }

    // What covers the window now (the top of the presentation chain), or nullptr.
    std::shared_ptr<ui::ViewController> presented() {
        // Walks from the root through each presented controller and keeps the last one. With the
        // root presenting A and A presenting B the answer is B; with nothing presented the loop
        // sees only the root, which is skipped, and top stays null.
        std::shared_ptr<ui::ViewController> top;
        for (auto c = state().window->rootViewController(); c; c = c->presentedViewController())
            if (c != state().window->rootViewController()) top = c;
        return top;
    }
    // Gives nullptr both when nothing is presented and when the top controller has another type. A
    // test that needs an uncovered window must therefore check presented() itself.
    template <class T>
    std::shared_ptr<T> presentedAs() {
        return std::dynamic_pointer_cast<T>(presented());
    }
    // The record keeps alerts that were already answered, so a non-null result does not prove that
    // one is on screen; tests check isVisible() for that.
    std::shared_ptr<ui::Alert> lastAlert() const {
        const auto& alerts = ui::Application::shared().shownAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    size_t alertCount() const { return ui::Application::shared().shownAlerts().size(); }
    const std::vector<std::string>& openedURLs() const { return ui::Application::shared().openedURLs(); }
    // Calls the root directly instead of tapping a button, so a page can be tested without a
    // button that leads to it. The half second lets a presentation, push or alert settle before
    // the caller looks.
    void open(const std::string& funId) {
        root->loadFunView(funId, visiblePage());
        advance(0.5);
    }
    // Taps the text on the visible page, scrolling its body down until the text is in view.
    bool tapOnPage(const std::string& text) {
        // Starts again from the top on each call, so an earlier scroll position does not matter. A
        // content height of 250 tries the offsets 0, 100 and 200. The page stays scrolled where
        // the text was hit, and a page without a scroll view gives false at once.
        auto scroll = visiblePage()->scrollView;
        for (double y = 0; scroll && y <= scroll->contentSize().height; y += 100) {
            scroll->setContentOffset({0, y});
            if (ui::EventInjector().tapText(text)) return true;
        }
        return false;
    }
    // The assertion returns only from this helper: a failed save marks the test as failed, but the
    // caller still runs on.
    void signIn() { ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "5"}})); }
};

TEST_F(FunctionPagesTest, SmsPageComposesTheMessageAndAnswersEachResult) {
    struct Case {
        ui::MessageComposeResult result;
        const char* title;  // nullptr: no alert
        const char* button;
    };
    // Cancelling is the user's own choice, so it is the one result that must leave the alert count
    // unchanged.
    const Case cases[] = {
        {ui::MessageComposeResult::Sent, "发送成功", "确 定"},
        {ui::MessageComposeResult::Failed, "发送短信失败！", "关 闭"},
        {ui::MessageComposeResult::Cancelled, nullptr, nullptr},
    };
    // The same text is expected in three places: the composer, the root's alertMsg and the message
    // of the result alert.
    const std::string body =
        "您好，我想预订明天下午两位的茶位。Hello, I'd like a table for two tomorrow afternoon.";
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        open("3001");
        auto composer = presentedAs<ui::MessageComposeViewController>();
        ASSERT_TRUE(composer);
        EXPECT_EQ(composer->body(), body);
        EXPECT_EQ(composer->recipients(), (std::vector<std::string>{"13800138000", "13900139000"}));
        // The composer acts as a navigation controller, so its title and cancel button are found
        // on its top view controller.
        EXPECT_EQ(composer->topViewController()->title(), "新短信");
        EXPECT_EQ(composer->topViewController()->navigationItem().rightBarButtonItem->title, "取 消");
        EXPECT_EQ(root->alertMsg, body);

        // Counted after the composer opened and before it finishes, so the difference covers only
        // what the result itself causes.
        const size_t alertsBefore = alertCount();
        composer->finish(c.result);
        advance(0.5);
        EXPECT_FALSE(presentedAs<ui::MessageComposeViewController>()) << "the composer is dismissed";
        if (!c.title) {
            EXPECT_EQ(alertCount(), alertsBefore);
            continue;
        }
        ASSERT_EQ(alertCount(), alertsBefore + 1);
        auto alert = lastAlert();
        // The alert is raised around the time the composer is dismissed. Had it been tied to the
        // composer, it would have gone with it and the user would never see the result.
        EXPECT_TRUE(alert->isVisible()) << "the result stays on screen after the composer left";
        EXPECT_EQ(alert->alertTitle(), c.title);
        EXPECT_EQ(alert->alertMessage(), body);
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{c.button});
        // Answers the alert so that the next round opens its composer over an uncovered page.
        alert->chooseButton(0);
        advance(0.5);
    }
}

TEST_F(FunctionPagesTest, SmsPageWithoutTextOrNumbersNeverSendsNullText) {
    // Holds the module type as a JSON number and neither a text nor phone numbers, so it tests the
    // type conversion and the missing fields at once.
    writeClientFile("fun_3001.json", R"({"sys_moduleType": 3001})");
    open("3001");
    auto composer = presentedAs<ui::MessageComposeViewController>();
    ASSERT_TRUE(composer) << "the number 3001 works like the text";
    // A missing value must become an empty string here, not the "(null)" that a description of a
    // null value would give.
    EXPECT_EQ(composer->body(), "");
    EXPECT_TRUE(composer->recipients().empty());
    composer->finish(ui::MessageComposeResult::Sent);
    advance(0.5);
    ASSERT_TRUE(lastAlert());
    EXPECT_EQ(lastAlert()->alertMessage(), "");
}

TEST_F(FunctionPagesTest, SmsPageOnADeviceWithoutTextMessagesExplainsInsteadOfComposing) {
    struct Case {
        bool available;
        bool canSend;
        const char* version;
        const char* title;
    };
    // Each of the two reasons is tried on both system versions: the reason chooses the title, the
    // version only the kind of alert.
    const Case cases[] = {
        {false, true, "8.1", "iOS版本过低,iOS4.0以上才支持发送短信"},
        {true, false, "8.1", "设备没有短信功能！"},
        {false, true, "7.1", "iOS版本过低,iOS4.0以上才支持发送短信"},
        {true, false, "7.1", "设备没有短信功能！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.version);
        ui::MessageComposeViewController::setAvailable(c.available);
        ui::MessageComposeViewController::setCanSendText(c.canSend);
        ui::Device::current().setSystemVersion(c.version);
        open("3001");
        EXPECT_FALSE(presentedAs<ui::MessageComposeViewController>());
        auto alert = lastAlert();
        ASSERT_TRUE(alert && alert->isVisible());
        EXPECT_EQ(alert->alertTitle(), c.title);
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"关 闭"});
        // Compares two truths: on 8.1 the alert must be an AlertController, on 7.1 it must not be
        // one. Checking only the first would let the newer class slip in on the older system.
        EXPECT_EQ(std::string(c.version) == "8.1",
                  std::dynamic_pointer_cast<ui::AlertController>(alert) != nullptr);
        alert->chooseButton(0);
        advance(0.5);
    }
}

TEST_F(FunctionPagesTest, CallPageDialsOnlyOnTheCallButton) {
    // The sheet is reached through lastAlert() on both versions, so the same steps apply whichever
    // class shows it.
    for (const char* version : {"8.1", "7.1"}) {
        SCOPED_TRACE(version);
        ui::Device::current().setSystemVersion(version);
        // The URL record keeps growing over both versions, so the checks are relative: cancelling
        // must leave it at before, and dialling must bring it to before + 1.
        const size_t before = openedURLs().size();
        open("3002");
        auto sheet = lastAlert();
        ASSERT_TRUE(sheet && sheet->isVisible());
        EXPECT_EQ(sheet->alertTitle(), "电话:020-88886666");
        EXPECT_TRUE(sheet->chooseButton("取消"));
        advance(0.5);
        EXPECT_EQ(openedURLs().size(), before) << "cancel dials nothing";

        open("3002");
        EXPECT_TRUE(lastAlert()->chooseButton("拨打电话"));
        advance(0.5);
        ASSERT_EQ(openedURLs().size(), before + 1);
        // The number goes into the URL as written, with its hyphen.
        EXPECT_EQ(openedURLs().back(), "tel://020-88886666");
    }
}

TEST_F(FunctionPagesTest, PagesOfTheAboutPageOpenFromTheirButtons) {
    // Goes by real taps on the page's buttons, unlike the tests that use open(), so it also covers
    // the link from a button to its function page.
    root->loadMainView("1004", "0", visiblePage());
    advance(1.0);
    ASSERT_EQ(visiblePageId(), "1004");
    ASSERT_TRUE(tapOnPage("致电 Call"));
    advance(0.5);
    ASSERT_TRUE(lastAlert());
    EXPECT_EQ(lastAlert()->alertTitle(), "电话:020-88886666");
    // The sheet has to be closed first, or it would still cover the page when the next button is
    // tapped.
    lastAlert()->chooseButton("取消");
    advance(0.5);
    ASSERT_TRUE(tapOnPage("冲泡视频 Video"));
    advance(0.5);
    EXPECT_TRUE(presentedAs<FunVideoController>());
}

TEST_F(FunctionPagesTest, VideoPagePresentsItsRecord) {
    open("3009");
    auto video = presentedAs<FunVideoController>();
    ASSERT_TRUE(video && video->info());
    EXPECT_EQ(video->info()->url, "https://video.lumora-demo.cn/tea/brewing.html");
}

// One long run in which each step relies on the state left by the one before: no fix, a retry, the
// first fix, a later fix, and last the web maps fallback, whose start address is that later fix.
TEST_F(FunctionPagesTest, MapPageAsksForAFixThenGivesDirectionsFromIt) {
    open("3004");
    auto mapPage = presentedAs<FunMapViewController>();
    ASSERT_TRUE(mapPage);
    ASSERT_EQ(mapPage->mapItems().size(), 2u);
    // Asking for the view makes the controller load it; the map view is looked for only after
    // that.
    mapPage->view();
    ASSERT_TRUE(mapPage->mapView());
    // at() throws on an empty list, so a map without pins fails the test here instead of reading
    // past the end.
    auto pin = mapPage->mapView()->pins().at(0);
    EXPECT_DOUBLE_EQ(pin->locationLatitude, 23.1291);
    EXPECT_DOUBLE_EQ(pin->locationLongitude, 113.3245);

    // No fix yet: the pin's callout button brings the retry alert, again on retry until a place
    // is known.
    auto map = mapPage->mapView()->map();
    // The map needs its final size before the region is fitted to it, and the pin must be inside
    // the visible region for its view to exist and be tapped.
    state().window->layoutIfNeeded();
    map->setRegion(map->regionThatFits({pin->coordinate(), {0.1, 0.1}}));  // the pin in the middle
    // The callout with its button appears only for a selected annotation, so the selection must
    // come before the tap.
    map->selectAnnotation(pin);
    auto pinView = map->viewForAnnotation(pin.get());
    ASSERT_TRUE(pinView && pinView->rightCalloutAccessoryView());
    ASSERT_TRUE(ui::EventInjector().tapView(pinView->rightCalloutAccessoryView()));
    advance(0.5);
    ASSERT_TRUE(root->locationManager);
    // The tap on the callout button has also started the search for a place, so a later retry can
    // succeed.
    EXPECT_TRUE(root->locationManager->isUpdating());
    auto alert = lastAlert();
    ASSERT_TRUE(alert && alert->isVisible());
    EXPECT_EQ(alert->alertTitle(), "正在获取您的位置，请稍后重试！");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"确定", "重试"}));
    // Retrying without a fix must bring exactly one more alert and still send nothing to the maps
    // application.
    const size_t alerts = alertCount();
    alert->chooseButton("重试");
    advance(0.5);
    EXPECT_EQ(alertCount(), alerts + 1);
    EXPECT_TRUE(mk::MapsApplication::shared().requests().empty());

    // The fix arrives: kept, sent once, and the device stops looking.
    mk::LocationSource::shared().setPlace(mk::Coordinate{23.10, 113.30});
    advance(0.5);
    ASSERT_TRUE(state().curLocation);
    EXPECT_DOUBLE_EQ(state().curLocation->latitude, 23.10);
    EXPECT_TRUE(root->located);
    EXPECT_FALSE(root->locationManager->isUpdating());
    // This is the alert from the first retry, still unanswered: the arriving fix neither closes it
    // nor sends the directions by itself. The request goes out only on this second retry.
    lastAlert()->chooseButton("重试");
    advance(0.5);
    const auto& requests = mk::MapsApplication::shared().requests();
    ASSERT_EQ(requests.size(), 1u);
    // The order matters: the start comes first, marked as the current location, and the pin's
    // place second as the destination.
    ASSERT_EQ(requests[0].items.size(), 2u);
    EXPECT_TRUE(requests[0].items[0].isCurrentLocation);
    EXPECT_EQ(requests[0].items[1].name, "Destination");
    EXPECT_EQ(requests[0].items[1].coordinate, (mk::Coordinate{23.1291, 113.3245}));
    EXPECT_EQ(requests[0].launchOptions[mk::kLaunchOptionsDirectionsModeKey].description(),
              mk::kLaunchOptionsDirectionsModeDriving);
    EXPECT_TRUE(requests[0].launchOptions[mk::kLaunchOptionsShowsTrafficKey].boolValue());

    // A later ask gets the place known then and stops again.
    mk::LocationSource::shared().setPlace(mk::Coordinate{23.20, 113.40});
    // The new place is known to the source, but updating stopped with the first fix, so the stored
    // location keeps its old value until getCurPosition() asks again.
    EXPECT_DOUBLE_EQ(state().curLocation->latitude, 23.10) << "nobody asked";
    root->getCurPosition();
    advance(0.5);
    EXPECT_DOUBLE_EQ(state().curLocation->latitude, 23.20);
    EXPECT_FALSE(root->locationManager->isUpdating());

    // Before system version 6 the directions go to the web maps service.
    ui::Device::current().setSystemVersion("5.1");
    root->goGoogleMap(pin);
    ASSERT_FALSE(openedURLs().empty());
    // Coordinates are written with six decimals, so 23.1291 becomes 23.129100. daddr is the pin,
    // and saddr is the latest stored location, 23.20 and 113.40, not the first fix.
    EXPECT_EQ(openedURLs().back(),
              "http://maps.google.com/maps?daddr=23.129100,113.324500&saddr=23.200000,113.400000");
}

TEST_F(FunctionPagesTest, DirectionsWithLocationServicesOffSayHowToTurnThemOn) {
    mk::LocationSource::shared().setServicesEnabled(false);
    // A pin without any place set is enough, because the answer here depends only on the location
    // services being off.
    auto pin = std::make_shared<MapPinView>();
    root->goGoogleMap(pin);
    advance(0.5);
    auto alert = lastAlert();
    ASSERT_TRUE(alert && alert->isVisible());
    EXPECT_EQ(alert->alertTitle(), "定位服务未开启");
    EXPECT_EQ(alert->alertMessage(), "请在系统设置中开启定位服务。");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"知道了"});
    root->getCurPosition();
    // The manager is read without a null check, so asking for the position must create it even
    // with the services off, and just not start it.
    EXPECT_FALSE(root->locationManager->isUpdating());
}

TEST_F(FunctionPagesTest, ForumPageSavesItsObjectAndPushesTheForumWithItsMenu) {
    open("3010");
    // The forum's settings are stored under a fixed key when the page opens, apart from the info
    // object that the screens hold.
    ns::Value saved = ns::UserDefaults::standardUserDefaults().objectForKey("TieBaInfo");
    EXPECT_EQ(saved["tiebaId"].description(), "52001");
    EXPECT_EQ(saved["style_navBgColor"].description(), "8B5E3C");
    std::shared_ptr<SideDrawerController> found;
    // Follows only what is visible: the top of a navigation stack, the selected tab. A controller
    // of another kind ends the walk, because the comma expression sets c to null whether or not
    // the cast succeeded. A drawer lying below the top of a stack would not be found.
    for (auto c = state().window->rootViewController(); c && !found;) {
        if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(c))
            c = nav->topViewController();
        else if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(c))
            c = tabs->selectedViewController();
        else
            found = std::dynamic_pointer_cast<SideDrawerController>(c), c = nullptr;
    }
    ASSERT_TRUE(found) << "pushed on the current page's navigation controller";
    auto forum = std::dynamic_pointer_cast<TiebaView>(found->centerViewController());
    auto menu = std::dynamic_pointer_cast<TiebaRightMenuView>(found->rightDrawerViewController());
    ASSERT_TRUE(forum && menu);
    EXPECT_EQ(forum->info()->tiebaId, "52001");
    // Compares pointers: the forum and its menu share one info object, so both refer to the same
    // forum.
    EXPECT_EQ(menu->info(), forum->info());

    // The menu slides in from the right over which the forum moves aside, and back.
    EXPECT_TRUE(menu->view()->isHidden());
    found->openRightDrawer();
    EXPECT_FALSE(menu->view()->isHidden());
    EXPECT_GT(menu->view()->frame().x(), 0);
    // The menu comes in from the right, so the forum moves left, to a negative x. The frames have
    // their end values as soon as the drawer opens, without any time passing.
    EXPECT_LT(forum->view()->frame().x(), 0);
    found->closeDrawer();
    // The menu is hidden only once the closing slide has finished, so the full duration must pass
    // and the loop must run what is still queued.
    advance(SideDrawerController::kSlideDuration);
    loop().drain();
    EXPECT_TRUE(menu->view()->isHidden());
    EXPECT_EQ(forum->view()->frame().x(), 0);
}

TEST_F(FunctionPagesTest, MemberAndShopPagesAskForASignInThenPushTheirScreen) {
    using Is = std::function<bool(const std::shared_ptr<ui::ViewController>&)>;
    // The typed null pointer only carries the class T into the lambda and is never dereferenced.
    // The returned check is true for a controller of T or of a class derived from it.
    auto is = []<class T>(T*) -> Is {
        return [](const std::shared_ptr<ui::ViewController>& c) {
            return std::dynamic_pointer_cast<T>(c) != nullptr;
        };
    };
    const std::pair<const char*, Is> cases[] = {
        {"3101", is((MemberInfoView*)nullptr)},
        {"3102", is((ShopCartListView*)nullptr)},
        {"3103", is((OrderListView*)nullptr)},
        {"3104", is((ProductFavorListView*)nullptr)},
        {"3105", is((HistoryListView*)nullptr)},
        {"3106", is((AddressListView*)nullptr)},
        {"3107", is((ProductCommentCenterView*)nullptr)},
        {"3108", is((InfoReplymeListView*)nullptr)},
        {"3109", is((InfoFavorListView*)nullptr)},
    };
    auto stack = rootStack();
    for (const auto& [code, isScreen] : cases) {
        SCOPED_TRACE(code);
        // The sign-in saved in the round before would still be there, and the page would then skip
        // the login screen.
        ns::UserDefaults::standardUserDefaults().removeObjectForKey("userInfoDefaults");
        const size_t depth = stack->viewControllers().size();
        open(code);
        EXPECT_EQ(stack->viewControllers().size(), depth) << "nothing pushed before the sign-in";
        auto signInStack = presentedAs<ui::NavigationController>();
        ASSERT_TRUE(signInStack);
        EXPECT_TRUE(std::dynamic_pointer_cast<MemberLoginView>(signInStack->topViewController()));
        // The login screen is dismissed unused and the sign-in written straight to the defaults,
        // so the page has to be opened a second time to be pushed.
        signInStack->dismissViewController(false);
        advance(0.5);

        signIn();
        open(code);
        EXPECT_FALSE(presented());
        ASSERT_EQ(stack->viewControllers().size(), depth + 1) << "pushed on the root stack from a tab";
        EXPECT_TRUE(isScreen(stack->topViewController()));
        // The cart also keeps the page it was opened from, which here must be the root page.
        if (auto cart = std::dynamic_pointer_cast<ShopCartListView>(stack->topViewController())) {
            EXPECT_EQ(cart->preViewController(), root);
        }
        // Takes the screen off again without animation, so each round starts from the same stack
        // depth.
        stack->popViewController(false);
        advance(0.5);
    }
}

TEST_F(FunctionPagesTest, MemberBarColourComesFromThePageFileOnlyWhenTheAppHasNone) {
    // The three files stand for an item with a colour, a page without any item, and an item
    // without a colour.
    writeClientFile("page_7001.json",
                    pageFile("7001", R"({"sys_moduleType": "3", "style_navBgColor": "AA3300"})"));
    writeClientFile("page_7002.json", R"({"sys_pageID": "7002", "item": []})");
    writeClientFile("page_7003.json", pageFile("7003", R"({"sys_moduleType": "3"})"));
    struct Case {
        const char* before;
        const char* pageFile;  // nullptr: no key
        const char* after;
    };
    // A colour already set wins: 123456 stays although the page file holds AA3300. Only an empty
    // one is filled from the file, and each way of finding no colour leaves it empty.
    const Case cases[] = {
        {"123456", "page_7001.json", "123456"},
        {"", "page_7001.json", "AA3300"},
        {"", "page_missing.json", ""},  // a missing page file leaves the default in use
        {"", nullptr, ""},
        {"", "page_7002.json", ""},
        {"", "page_7003.json", ""},  // no colour in the item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageFile ? c.pageFile : "no key");
        // The colour lives in the app-wide state and initMcNavBgColor() changes it, so it is set
        // anew for each case.
        state().mcNavBgColor = c.before;
        ns::Dictionary page{{"sys_moduleType", "3103"}};
        if (c.pageFile) page = ns::Dictionary{{"sys_moduleType", "3103"}, {"pageFile", c.pageFile}};
        root->initMcNavBgColor(page);
        EXPECT_EQ(state().mcNavBgColor, c.after);
    }
}

TEST_F(FunctionPagesTest, UnknownMissingOrBrokenFilesOpenNothing) {
    // The three files are a readable object whose type 3005 opens nothing, an array where an
    // object is expected, and text that is no JSON. The ids 9999 and ../fun_3001 have no file
    // written for them here.
    writeClientFile("fun_3005.json", R"({"sys_moduleType": "3005"})");
    writeClientFile("fun_8000.json", R"(["sys_moduleType", "3001"])");
    writeClientFile("fun_8001.json", "not json");
    auto stack = rootStack();
    const size_t depth = stack->viewControllers().size();
    for (const char* id : {"3005", "8000", "8001", "9999", "../fun_3001"}) {
        SCOPED_TRACE(id);
        open(id);
        EXPECT_FALSE(presented());
        EXPECT_EQ(stack->viewControllers().size(), depth);
        // An absolute count, unlike in the other tests: none of the ids may raise an alert, so the
        // total must still be zero after the last one.
        EXPECT_EQ(alertCount(), 0u);
    }
}

TEST_F(FunctionPagesTest, AlertWithAnAddressOpensItOnlyOnTheConfirmButton) {
    for (int advertId : {0, 1}) {
        SCOPED_TRACE(advertId);
        for (long button : {0L, 1L}) {
            auto alert = CustomAlertView::create("提示", "", root, "取消", {"确定"});
            alert->setUrl("http://example.test/ad");
            alert->setAdvertId(advertId);
            // Tag 3 and a call number would make the second button dial, as the next test shows.
            // With an address set the address must win, and exactly one URL may open, whatever the
            // advert id.
            alert->setTag(3);
            root->callNumber = "12345";
            alert->show();
            const size_t before = openedURLs().size();
            alert->chooseButton(static_cast<size_t>(button));
            ASSERT_EQ(openedURLs().size(), before + (button == 1 ? 1 : 0));
            if (button == 1) {
                EXPECT_EQ(openedURLs().back(), "http://example.test/ad");
            }
        }
    }
}

TEST_F(FunctionPagesTest, TaggedAlertsCallAndRouteToTheAppStoreOnTheirSecondButton) {
    // The file name is built from the template id and then the page id: 77 and 55 give
    // page_77_55.json. With the two swapped, the alert would find no addresses.
    writeClientFile("page_77_55.json",
                    R"({"pageName": "lumora-demo://app", "addressIOS": "https://apps.example.test/id1"})");
    state().curFunPageID = "55";
    state().curFunTempleteID = "77";
    root->callNumber = "020-1234";
    struct Case {
        int tag;
        long button;
        const char* url;  // nullptr: nothing opened
    };
    // Tag 3 calls callNumber, and tag 4 goes to the addresses in the page file. Button 0 is the
    // cancel button and must open nothing for either tag.
    const Case cases[] = {
        {3, 0, nullptr},
        {3, 1, "tel://020-1234"},
        {4, 0, nullptr},
        {4, 1, "https://apps.example.test/id1"},  // the app's own scheme cannot be opened
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + "/" + std::to_string(c.button));
        auto alert = CustomAlertView::create("提示", "", root, "取消", {"确定"});
        alert->setTag(c.tag);
        alert->show();
        const size_t before = openedURLs().size();
        alert->chooseButton(static_cast<size_t>(c.button));
        if (!c.url) {
            EXPECT_EQ(openedURLs().size(), before);
            continue;
        }
        ASSERT_EQ(openedURLs().size(), before + 1);
        EXPECT_EQ(openedURLs().back(), c.url);
    }
    // The same two addresses as in the page file: once the app's scheme can be opened, it is
    // preferred and the store address is left alone.
    ui::Application::shared().setCanOpenScheme("lumora-demo", true);
    root->goAppStore("lumora-demo://app", "https://apps.example.test/id1");
    EXPECT_EQ(openedURLs().back(), "lumora-demo://app");
}

}  // namespace
}  // namespace shell_test
