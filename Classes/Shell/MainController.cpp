/*
 * Builds one page of an open app and runs its floating buttons, preview bar and back swipe.
 * Loading splits the content view into a top strip, a scrolling body and a bottom strip, then
 * passes each page item to the loader for its type. The creator must have set the page, bar and
 * root controller fields by then, because the layout is computed from them. The application
 * delegate keeps the floating buttons, which sit on the key window and can pass from one main page
 * to the next. Button, swipe and timer callbacks hold the page weakly, so none of them keeps it
 * alive.
 */
#include "Classes/Shell/MainController.h"

#include "Classes/Products/ProductPagedList.h"
#include "Classes/ShareAndFunctions/RecommendMainView.h"
#include "Classes/ShareAndFunctions/RecommendMoveView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Classes/Shell/BottomTabbarView.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MoreController.h"
#include "Classes/Shell/NavHistoryView.h"
#include "Classes/Shell/PassWordView.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/SwipeGestureRecognizer.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/Window.h"

namespace {

// A picture of the client resource directory, else of the application package.
std::shared_ptr<ui::Image> appOrPackageImage(const std::string& dir, const std::string& name) {
    // The package is tried both when no path can be formed and when the file yields no image. The
    // result can still be null, and callers then paint a yellow background instead.
    if (auto path = PlainName::join(dir, name)) {
        if (auto image = ui::Image::imageWithContentsOfFile(*path)) return image;
    }
    return ui::Image::imageNamed(name);
}

// A missing bar counts as height 0, so callers can treat "no bar" and "bar without height" alike.
double barHeight(const std::string* h) {
    return h ? ns::Value(*h).floatValue() : 0;
}

}  // namespace

MainController::MainController() {
    // Set at construction because a navigation controller consults it when the page is pushed.
    setHidesBottomBarWhenPushed(true);
}

std::string MainController::resourcesDir() const {
    return AppState::shared().clientResourcesDir;
}

bool MainController::isStartPage() const {
    return pageInfo && rootController && pageInfo->pageId == rootController->firstPageId;
}

// An app without a second page id has no main page, so none of its pages adds the floating
// buttons.
bool MainController::isMainPage() const {
    return pageInfo && rootController && rootController->secondPageId &&
           pageInfo->pageId == *rootController->secondPageId;
}

ui::Color MainController::getColor(std::string_view text, double alpha) const {
    return ColorHTML16::getColor(text, alpha);
}

void MainController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto& state = AppState::shared();
    galleryViews.clear();
    // Only the exact text "0" shows the status bar; any other value, an empty one included, hides
    // it.
    ui::Application::shared().setStatusBarHidden(state.fullScreenFlag != "0");

    const std::shared_ptr<ui::View>& content = sView();
    const double W = content->bounds().width();
    const double H = content->bounds().height();
    const std::string dir = resourcesDir();

    if (pageInfo) {
        switch (ns::Value(pageInfo->bgType).intValue()) {
            case 2:
                // When the picture can't be loaded the background stays as it was; bgColor is not
                // used as a substitute.
                if (auto path = PlainName::join(dir, pageInfo->bgPic)) {
                    if (auto image = ui::Image::imageWithContentsOfFile(*path)) {
                        auto background = ui::ImageView::create({0, 0, W, H});
                        background->setImage(image);
                        background->setUserInteractionEnabled(true);
                        content->addSubview(background);
                        content->sendSubviewToBack(background);
                    }
                }
                break;
            case 1:
                content->setBackgroundColor(getColor(pageInfo->bgColor, 1.0));
                break;
            case 0:
                content->setBackgroundColor(ui::Color::clear());
                break;
            default:
                break;
        }
    }

    mainView = ui::View::create({0, 0, W, H});
    topView = ui::View::create({0, 0, W, H});
    bottomView = ui::View::create({0, 0, W, H});
    // The strips are added after the body, so they lie above any body content that reaches under
    // them.
    content->addSubview(mainView);
    content->addSubview(topView);
    content->addSubview(bottomView);

    const double topH = barHeight(topInfo ? &topInfo->h : nullptr);
    const double bottomH = barHeight(bottomInfo ? &bottomInfo->h : nullptr);
    // The body gets what the strips leave: with H 548, a top bar of 44 and a bottom bar of 49 it
    // starts at y 44 and is 455 high.
    mainView->setFrame({0, topH, W, H - bottomH - topH});
    topView->setHidden(true);
    bottomView->setHidden(true);

    if (topInfo && topH > 0) {
        topView->setHidden(false);
        topView->setFrame({0, 0, W, topH});
        navHistoryView = NavHistoryView::create();
        navHistoryView->setTopNavigationInfo(topInfo);
        navHistoryView->setMainController(me());
        topView->addSubview(navHistoryView->view());
    }
    if (bottomInfo && bottomH > 0) {
        // The page draws its own tab bar in the bottom strip here. viewDidAppear decides again,
        // once the real height of the view is known, which of the two bars carries it.
        hideSystemTabBar(true);
        if (auto tabs = tabBarController()) tabs->moreNavigationController()->setNavigationBarHidden(true);
        bottomView->setHidden(false);
        bottomView->setFrame({0, H - bottomH, W, bottomH});
        bottomTabbarView = BottomTabbarView::create({0, 0, W, bottomH}, bottomInfo, me());
        bottomTabbarView->setMainController(me());
        bottomView->addSubview(bottomTabbarView);
    }

    const ui::Rect body = mainView->frame();
    scrollView = ui::ScrollView::create({0, 0, body.width(), body.height()});
    scrollView->setBackgroundColor(ui::Color::clear());
    scrollView->setBounces(false);
    scrollView->setContentSize(body.size);
    mainView->addSubview(scrollView);
    // Starts at the body's height and is only ever raised by loadViewWithItem, so the content is
    // never shorter than the body. With a body of 455 and items ending at 300 and 620 it becomes
    // 620.
    contentHeight = body.height();

    if (pageInfo && pageInfo->items) {
        for (const ns::Value& item : *pageInfo->items) loadViewWithItem(item);
    }
    scrollView->setContentSize({scrollView->contentSize().width, contentHeight});

    if (isMainPage()) addFloatingButtons();
    if (state.appPreView) addPreviewBar();

    // The start page gets the back swipe three seconds after loading, other pages at once. If the
    // page is gone by then, the delayed call does nothing.
    if (isStartPage()) {
        std::weak_ptr<MainController> weak = me();
        ns::RunLoop::main().performAfterDelay(3.0, [weak] {
            if (auto self = weak.lock()) self->addGesture();
        });
    } else {
        addGesture();
    }
    observeTrackFinished();

    // Only a password of exactly four UTF-16 units brings up the lock; with any other length,
    // empty included, the page opens without one. The lock is added last so that it covers the
    // items and the preview bar.
    if (pageInfo && ns::utf16Length(pageInfo->password) == 4) {
        auto lock = PassWordView::create({0, 0, W, H}, me(), isMainPage() || isStartPage());
        lock->setPassWord(pageInfo->password);
        content->addSubview(lock);
    }
}

void MainController::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    // A main page that comes back on screen takes the kept recommendation button again.
    if (isViewLoaded() && isMainPage() && LumoraAppDelegate::shared().recommendBtn) takeRecommendButton();
}

void MainController::viewDidAppear(bool animated) {
    IOS7ViewController::viewDidAppear(animated);
    if (!bottomInfo || barHeight(&bottomInfo->h) <= 0) return;
    const double S = ui::Screen::main().bounds().height();
    const double V = view()->frame().height();
    auto tabs = tabBarController();
    // A view shorter than the limit for its screen is taken to end above the system tab bar. On a
    // screen 568 high, a view of 519 uses the system bar, while one of 548 uses the page's own
    // strip.
    if (tabs && ((S <= 480 && V < 460) || (S > 480 && V < 548))) {
        // The page sits above the system tab bar, which carries the page's tab bar.
        auto bar = tabs->tabBar();
        // Held as a copy, so removing the views doesn't change the list being walked.
        auto subviews = bar->subviews();
        for (const auto& view : subviews) view->removeFromSuperview();
        bar->setHidden(false);
        bottomView->setHidden(true);
        const double W = sView()->bounds().width();
        const double T = bar->frame().height();
        const double bottomH = barHeight(&bottomInfo->h);
        // Aligned to the lower edge of the system bar. If the page's bar is taller it sticks out
        // at the top: with T 49 and a height of 60, y is -11.
        bottomTabbarView = BottomTabbarView::create({0, T - bottomH, W, bottomH}, bottomInfo, me());
        bottomTabbarView->setMainController(me());
        bar->addSubview(bottomTabbarView);
    } else {
        hideSystemTabBar(true);
        bottomView->setHidden(false);
        // An earlier appearance may have left bottomTabbarView pointing at the copy made for the
        // system bar, so the one built in viewDidLoad is looked up again in the strip.
        for (const auto& view : bottomView->subviews()) {
            if (auto found = std::dynamic_pointer_cast<BottomTabbarView>(view)) bottomTabbarView = found;
        }
    }
    if (bottomTabbarView) bottomTabbarView->viewWillAppear();
    if (productListView) productListView->updateShopCartCount();
}

void MainController::hideSystemTabBar(bool hidden) {
    if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(hidden);
}

void MainController::loadViewWithItem(const ns::Value& item) {
    Loader loader = loaderForModuleType(item["sys_moduleType"].intValue());
    // An item whose type has no loader is skipped and leaves the content height alone.
    if (!loader) return;
    const double bottom = (this->*loader)(item);
    if (bottom > contentHeight) contentHeight = bottom;
}

// Bubble sort on a copy, lowest sys_z first; each pass moves the largest remaining value to the
// end. Values 3, 1, 2 become 1, 3, 2 and then 1, 2, 3 within the first pass. Lists of zero or one
// item skip the loop.
ns::Array MainController::sortArrayByItemZ(const ns::Array& items) const {
    ns::Array sorted = items;
    for (size_t n = sorted.size(); n >= 2; --n) {
        for (size_t i = 0; i + 1 < n; ++i) {
            // The strict comparison leaves items with equal sys_z in their given order.
            if (sorted[i + 1]["sys_z"].intValue() < sorted[i]["sys_z"].intValue())
                std::swap(sorted[i], sorted[i + 1]);
        }
    }
    return sorted;
}

// Needs mainView, so it can be called only once viewDidLoad has made it. In a body 455 high, an
// item at y 100 without a height gets 355, and one at y 500 gets 0.
double MainController::itemFrameHeight(double y, double h) const {
    if (h > 0) return h;
    const double rest = mainView->frame().height() - y;
    return rest < 0 ? 0 : rest;
}

void MainController::addGesture() {
    std::weak_ptr<MainController> weak = me();
    // The page's view owns the recognizer, so a strong reference here would form a cycle and keep
    // the page alive.
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>([weak](ui::GestureRecognizer& r) {
        if (auto self = weak.lock()) self->swipeGesture(&r);
    });
    swipe->setDirection(ui::SwipeDirectionRight);
    // Touches still reach the buttons and views under the finger while the swipe is being
    // recognised.
    swipe->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(swipe);
}

// Leaves the app: the floating buttons are taken off first, since they sit on the window and would
// otherwise stay above the preview list after the pop.
void MainController::swipeGesture(ui::GestureRecognizer*) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    if (moveView) {
        moveView->removeFromSuperview();
        // The delegate's reference is dropped only if it is this page's own button.
        // addFloatingButtons makes a new one only when that reference is empty.
        if (app.moreView == moveView) app.moreView.reset();
    }
    // Only taken off the window; the delegate keeps the button, and takeRecommendButton puts it
    // back for the next main page.
    if (app.recommendBtn) app.recommendBtn->removeFromSuperview();
    if (state.navigationController && app.previewListView) {
        state.navigationController->popToViewController(app.previewListView, true);
    }
}

void MainController::preBackBtn(ui::Button&) {
    // Null is fine, as swipeGesture doesn't use its recognizer.
    swipeGesture(nullptr);
}

void MainController::tapBtn(ui::Button&) {
    if (preHoverView) preHoverView->setHidden(!preHoverView->isHidden());
}

void MainController::preRefreshBtn(ui::Button&) {
    // Only announces the refresh; the reloading is up to whoever observes the notification.
    ns::NotificationCenter::defaultCenter().post(kPreviewRefreshNotification, nullptr);
}

void MainController::moreHelpBtn(ui::Button& sender) {
    sender.removeFromSuperview();
}

void MainController::addFloatingButtons() {
    auto& app = LumoraAppDelegate::shared();
    // At most one More button is kept at a time. A page that finds one already there leaves its
    // own moveView empty, and so swipeGesture on that page won't remove it.
    if (!app.moreView) {
        moveView = WapMoveView::create({0, 0, 36, 36});
        moveView->setDelegate(me());
        app.moreView = moveView;
        if (auto picture = appOrPackageImage(resourcesDir(), "sys_more_move.png")) {
            moveView->setImage(picture);
        } else {
            moveView->setBackgroundColor(ui::Color::yellowColor());
        }
        if (auto window = ui::Application::shared().keyWindow()) window->addSubview(moveView);
        // Half of the 36 wide button is 18, so it touches the right edge: at a width of 320 it
        // spans x 284 to 320 and y 20 to 56.
        moveView->setCenter({sView()->bounds().width() - 18, 38});
        moveView->setHidden(true);
    }
    takeRecommendButton();

    auto& defaults = ns::UserDefaults::standardUserDefaults();
    if (defaults.boolForKey(kFirstStart2Key)) {
        const double W = sView()->bounds().width();
        // The help sheet is itself a button as large as the page, so a tap anywhere on it closes
        // it through moreHelpBtn.
        auto help = ui::Button::buttonWithType(ui::ButtonType::Custom);
        help->setFrame(sView()->bounds());
        help->setBackgroundColor(ui::Color::blackColor());
        help->setAlpha(0.7);
        std::weak_ptr<MainController> weak = me();
        help->addTarget(
            [weak](ui::Control& sender) {
                if (auto self = weak.lock()) self->moreHelpBtn(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        auto picture = ui::ImageView::create({0, 0, 274, 80});
        picture->setImage(ui::Image::imageNamed("sys_more_help.png"));
        picture->setCenter({W * 0.5 + 27, 36});
        help->addSubview(picture);
        sView()->addSubview(help);
        defaults.setBool(true, kFirstStart2Key);
        defaults.synchronize();
    }
}

void MainController::takeRecommendButton() {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    const std::string dir = resourcesDir();
    // Built once and then reused, so everything that depends on the open app or the current page
    // is set again below on every call.
    if (!app.recommendBtn) {
        auto button = RecommendMoveView::create();
        button->setFrame({0, 300, 28, 77});
        auto badge = ui::ImageView::create({13, -9, 24, 24});
        badge->setBackgroundColor(ui::Color::clear());
        // Tags 1 (badge picture) and 2 (count label) are how this method and recommendBtn find the
        // two subviews later; change them together.
        badge->setTag(1);
        badge->setImage(ui::Image::imageNamed("sys_rec_reclabel.png"));
        auto label = ui::Label::create({13, -9, 24, 24});
        label->setTag(2);
        label->setFont(ui::Font::boldSystemFont(12));
        label->setTextColor(ui::Color::whiteColor());
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setBackgroundColor(ui::Color::clear());
        button->addSubview(badge);
        button->addSubview(label);
        app.recommendBtn = button;
    }
    const auto& button = app.recommendBtn;
    // Each branch also undoes what the other one sets, because the button may still carry the look
    // of the app opened before.
    if (auto picture = appOrPackageImage(dir, "sys_rec_recbtn.png")) {
        button->setImage(picture);
        button->setBackgroundColor(ui::Color::clear());
    } else {
        button->setImage(nullptr);
        button->setBackgroundColor(ui::Color::yellowColor());
    }
    // The button outlives its pages: it calls the page on screen, and no page that is gone.
    std::weak_ptr<MainController> weak = me();
    // Targets add up, so without this a tap would also call every earlier page that is still
    // alive.
    button->removeAllTargets();
    button->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->recommendBtn(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    if (auto window = ui::Application::shared().keyWindow()) window->addSubview(button);
    button->setHidden(!state.copyrightDict["isWall"].boolValue());

    // The count arrives as text. "7" is shown as it is, "12" becomes "N" to fit the small badge,
    // and "0" or less hides both picture and label.
    const int count = ns::Value(app.adCount).intValue();
    auto badge = button->viewWithTag(1);
    auto label = std::dynamic_pointer_cast<ui::Label>(button->viewWithTag(2));
    if (badge) badge->setHidden(count <= 0);
    if (label) {
        label->setHidden(count <= 0);
        if (count > 0) label->setText(count >= 10 ? "N" : app.adCount);
    }
}

void MainController::wapMoveViewTouchesEnded(WapMoveView&) {
    auto nav = ui::NavigationController::create(MoreController::create());
    auto& state = AppState::shared();
    // Presented from the window's root because the button floats above the pages. Without a window
    // or root controller the new screen is just dropped.
    if (state.window && state.window->rootViewController())
        state.window->rootViewController()->presentViewController(nav, true);
}

void MainController::recommendBtn(ui::Button& sender) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    ns::RunLoop::main().detach([appId = state.myCilentFlag] { recommendCount(appId); });
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(ns::Value(app.adCountNew), kRecommendCountKey);
    // This hides the views only; takeRecommendButton works out their visibility afresh from
    // app.adCount.
    if (auto badge = sender.viewWithTag(1)) badge->setHidden(true);
    if (auto label = sender.viewWithTag(2)) label->setHidden(true);
    auto wall = ui::NavigationController::create(RecommendMainView::create());
    wall->setNavigationBarHidden(true);
    presentViewController(wall, true);
}

void MainController::recommendCount(const std::string& appId) {
    ns::Value request;
    request.set("appId", ns::Value(appId));
    request.set("type", ns::Value("1"));
    // If the request can't be written as JSON nothing is sent, and the result of the call is
    // ignored, so the tap never waits on the report.
    if (auto json = ZRJSON().stringWithObject(request)) ServiceCall::send("ad.ws", "index", *json);
}

void MainController::addPreviewBar() {
    const std::shared_ptr<ui::View>& content = sView();
    const double W = content->bounds().width();
    const double H = content->bounds().height();
    std::weak_ptr<MainController> weak = me();
    // Turns a handler of this class into a button target that does nothing once the page is gone.
    auto action = [weak](void (MainController::*handler)(ui::Button&)) {
        return [weak, handler](ui::Control& sender) {
            if (auto self = weak.lock()) ((*self).*handler)(static_cast<ui::Button&>(sender));
        };
    };

    // A clear button over everything added to the content view so far. It takes the taps meant for
    // the page's items and uses them to show or hide the preview bar.
    auto cover = ui::Button::buttonWithType(ui::ButtonType::Custom);
    cover->setFrame({0, 0, W, H});
    cover->addTarget(action(&MainController::tapBtn), ui::ControlEventTouchUpInside);
    content->addSubview(cover);

    preHoverView = ui::View::create({0, H - 55, W, 55});
    preHoverView->setBackgroundColor(ui::Color::clear());
    preHoverView->setHidden(true);
    // Added after the cover, so the bar's own buttons lie above it and can be pressed.
    content->addSubview(preHoverView);

    auto refresh = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // The two buttons adjoin at x 160: this one spans 55 to 160 and the next 160 to 265. The
    // positions are fixed, which centres the pair only on a page 320 wide.
    refresh->setFrame({55, 0, 105, 44});
    refresh->setBackgroundColor(ui::Color::clear());
    refresh->setImage(ui::Image::imageNamed("sys_pre_prerefresh.png"));
    refresh->addTarget(action(&MainController::preRefreshBtn), ui::ControlEventTouchUpInside);
    preHoverView->addSubview(refresh);

    auto back = ui::Button::buttonWithType(ui::ButtonType::Custom);
    back->setFrame({160, 0, 105, 44});
    back->setBackgroundColor(ui::Color::clear());
    back->setImage(ui::Image::imageNamed("sys_pre_preback.png"));
    back->addTarget(action(&MainController::preBackBtn), ui::ControlEventTouchUpInside);
    preHoverView->addSubview(back);
}
