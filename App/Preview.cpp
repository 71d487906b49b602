/*
 * Starts the client and drives it as a user would, by sending touches and keys to its window and
 * watching its controllers. The operations return an empty text on success or a sentence telling
 * what failed, and callers stop at the first text that isn't empty. The start comes first, since
 * it sets the window that the input and snapshot operations use. Input is followed by a drain of
 * the main run loop, so its immediate effects are done on return; slower effects are awaited with
 * a condition and a time bound. The main road chains these steps into one session with numbered
 * pictures.
 */
#include "App/Preview.h"

#include <iostream>
#include <sstream>

#include "Classes/Preview/PreViewLoginView.h"
#include "Classes/Preview/PreviewCodeView.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/Preview/PreviewMainCell.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/Preview/PreviewScreens.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/LumoraMain.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Camera/QrPicture.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/SDK/AlipaySDK.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/WebEngine.h"
#include "Platform/UIKit/Window.h"
#include "Platform/Web/HtmlWebEngine.h"

namespace app {

namespace {

std::string quote(const std::string& text) {
    return "\"" + text + "\"";
}

// The stream keeps whole numbers short in the messages: 22 and 42 give "(22, 42)", where
// std::to_string would add six decimals.
std::string point(double x, double y) {
    std::ostringstream out;
    out << "(" << x << ", " << y << ")";
    return out.str();
}

}  // namespace

// The clock, text measurer, web engine, sandbox and resource path are set before the launch, so
// the code that builds the first screen finds them in place. The window is read after the launch,
// and it stays null if an earlier step fails. The closing drain runs what the launch has queued
// before the caller acts on the screen.
std::string Preview::start(const std::filesystem::path& home) {
    ns::RunLoop::main().reset(std::make_shared<ns::RealClock>());
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    ui::WebEngine::install(std::make_shared<web::HtmlWebEngine>());
    if (!ns::Sandbox::setHome(home)) return "cannot make the sandbox in " + home.string();

    ns::Bundle::mainBundle().setResourcePath(LUMORA_PACKAGE_DIR);
    PreviewScreens::install();
    if (!LumoraMain::launch()) return "the client did not start";
    window_ = AppState::shared().window;
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::openPackagedApp() {
    auto root = LumoraMain::openApp();
    if (!root) return "the client has no navigation controller";
    // The page is recognised by the top of the stack no longer being the root that openApp
    // returned. The wait ends as soon as that holds, or fails after 20 seconds.
    auto nav = AppState::shared().navigationController;
    // The first start copies the app's files on a thread of its own; then the start page comes.
    bool shown = ns::RunLoop::main().runUntil([&] { return nav->topViewController() != root; }, 20);
    return shown ? std::string() : "the packaged app showed no page";
}

// Needs an app opened before. The main page counts as shown when the root knows its second page
// and the stack holds more than 3 controllers; in the main road, where the app list lies on the
// stack as well, the limit is 4.
std::string Preview::waitForMainPage(double boundSeconds) {
    auto root = LumoraAppDelegate::shared().rootController;
    if (!root) return "no app is open";
    auto nav = AppState::shared().navigationController;
    bool shown = ns::RunLoop::main().runUntil(
        [&] { return root->secondPageId && nav->viewControllers().size() > 3; }, boundSeconds);
    return shown ? std::string() : "the app's main page did not come";
}

// Tells a text that isn't on screen from one whose view refuses the touch, so a failing script
// line shows which of the two happened.
std::string Preview::tapText(const std::string& text) {
    ui::EventInjector input(window_);
    // An alert or sheet on screen takes the tap on one of its buttons.
    if (!ui::Application::shared().visibleAlert() && !input.findText(text))
        return "no view shows " + quote(text);
    if (!input.tapText(text)) return "the view showing " + quote(text) + " takes no touches";
    ns::RunLoop::main().drain();
    return {};
}

// Unwraps at most two layers, a tab bar controller and then a navigation controller inside the
// selected tab. A cast that doesn't match leaves top as it is, so a page lying directly on the
// root stack is found too. A null along the way passes through the casts and comes out as null.
// The client's navigation controller must exist.
std::shared_ptr<MainController> Preview::pageOnScreen() {
    std::shared_ptr<ui::ViewController> top = AppState::shared().navigationController->topViewController();
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(top))
        top = tabs->selectedViewController();
    if (auto tab = std::dynamic_pointer_cast<ui::NavigationController>(top)) top = tab->topViewController();
    return std::dynamic_pointer_cast<MainController>(top);
}

std::string Preview::tapLink(const std::string& text) {
    auto page = pageOnScreen();
    if (!page || !page->scrollView) return "no page of the app is on screen";
    ui::EventInjector input(window_);
    // Searching below the scroll view leaves out bars and tabs that show the same text.
    auto link = input.findText(text, page->scrollView);
    if (!link) return "the page shows no " + quote(text);
    // The middle is in the link's own coordinates, and converting it to a null view gives window
    // coordinates, which the tap needs. An unscaled link of 100 by 40 points at (20, 300) in the
    // window has its middle at (50, 20) and is tapped at (70, 320).
    const ui::Rect b = link->bounds();
    if (!input.tap(link->convertPointToView({b.midX(), b.midY()}, nullptr)))
        return "the page's " + quote(text) + " takes no touches";
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::tapPoint(double x, double y) {
    // Coordinates are window points. Testing them first gives a point outside the window its own
    // message, apart from one where nothing reacts.
    if (!window_->bounds().contains({x, y})) return point(x, y) + " is off the screen";
    if (!ui::EventInjector(window_).tap({x, y})) return "nothing takes a touch at " + point(x, y);
    ns::RunLoop::main().drain();
    return {};
}

// Text goes to the first responder, so a field must have been tapped before; without one this
// fails and types nothing.
std::string Preview::type(const std::string& text) {
    if (!window_->firstResponder()) return "no field is being edited";
    if (!ui::EventInjector(window_).typeText(text)) return "the field being edited takes no typing";
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::key(ScriptKey key) {
    if (!window_->firstResponder()) return "no field is being edited";
    ui::EventInjector input(window_);
    // Return is sent as a typed newline, and every other key value as a backward delete. A new
    // ScriptKey therefore needs its own case here, or it would delete a character.
    if (!(key == ScriptKey::Return ? input.typeText("\n") : input.deleteBackward()))
        return "the field being edited takes no keys";
    ns::RunLoop::main().drain();
    return {};
}

// Makes a stroke of 100 points from the middle of the window. The y axis points down, so Up has
// the negative dy. In a window of 320 by 480, Right runs from (160, 240) to (260, 240).
std::string Preview::swipe(SwipeDirection direction) {
    const ui::Rect b = window_->bounds();
    switch (direction) {
        case SwipeDirection::Right:
            return stroke(b.midX(), b.midY(), 100, 0);
        case SwipeDirection::Left:
            return stroke(b.midX(), b.midY(), -100, 0);
        case SwipeDirection::Up:
            return stroke(b.midX(), b.midY(), 0, -100);
        case SwipeDirection::Down:
            return stroke(b.midX(), b.midY(), 0, 100);
    }
    // Reached only by a value that is none of the four directions.
    return "no such direction";
}

std::string Preview::stroke(double x, double y, double dx, double dy) {
    // Only the start has to lie in the window. In one 320 points wide, a stroke from (300, 200)
    // with dx 100 passes this test though it ends at x 400.
    if (!window_->bounds().contains({x, y})) return point(x, y) + " is off the screen";
    if (!ui::EventInjector(window_).swipe(ui::Point{x, y}, ui::Point{x + dx, y + dy}))
        return "nothing takes a stroke at " + point(x, y);
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::wait(double seconds) {
    // The condition never holds, so the loop runs for the full time and goes on serving timers and
    // posted calls, which a sleeping thread would not do.
    ns::RunLoop::main().runUntil([] { return false; }, seconds);
    return {};
}

std::string Preview::snapshot(const std::filesystem::path& file) {
    std::error_code ec;
    // A bare file name has no parent folder to make. The error code keeps a failure from throwing;
    // if the folder is missing after all, the write below fails and is reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!render::Snapshot::writePng(*window_, file)) return "cannot write " + file.string();
    std::cout << file.string() << std::endl;
    return {};
}

std::string Preview::expect(const std::string& text) {
    ui::EventInjector input(window_);
    // The search is repeated at each check, because the view with the text may be created while
    // the loop runs.
    if (!waitFor([&] { return input.findText(text) != nullptr; }, 10)) return "no view shows " + quote(text);
    return {};
}

// Acts as the payment application coming back: the SDK makes the result address for the payment in
// progress, and the client receives it as an address opened by that application. Without a pending
// payment there is no address to send.
std::string Preview::pay(int resultStatus) {
    auto url = AlipaySDK::defaultService().resultURL(resultStatus);
    if (!url) return "no payment is in progress";
    if (!ui::Application::shared().openIncomingURL(*url, AlipaySDK::kApplication))
        return "the client did not take the payment result";
    ns::RunLoop::main().drain();
    return {};
}

// Returns true as soon as the condition holds and false when the bound runs out. The condition is
// called many times, so it should only read state.
bool Preview::waitFor(const std::function<bool()>& done, double boundSeconds) {
    // The run loop looks at the condition after every call a worker posts and every timer.
    return ns::RunLoop::main().runUntil(done, boundSeconds);
}

// Works as snapshot does but prints the summary behind the path, for the numbered pictures of the
// main road.
std::string Preview::shoot(const std::filesystem::path& file, const std::string& summary) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!render::Snapshot::writePng(*window_, file)) return "cannot write " + file.string();
    std::cout << file.string() << "  " << summary << std::endl;
    return {};
}

std::string Preview::signIn(const std::string& userName, const std::string& password) {
    auto nav = AppState::shared().navigationController;
    // The sign-in screen is looked for at the bottom of the stack, not the top. If it is there but
    // covered, the client has restored a session and there is nothing to sign in to.
    auto login = nav ? std::dynamic_pointer_cast<PreViewLoginView>(nav->viewControllers().front()) : nullptr;
    if (!login) return "the sign-in screen is not there";
    if (nav->topViewController() != login)
        return "already signed in: the sandbox holds a session; give an empty --home";
    ui::EventInjector input(window_);
    // For each field the order matters: the tap makes it the one being edited, clearing removes
    // any text already in it, and only then is the new text typed. Without the clearing, the typed
    // name could be joined to an old one.
    for (const auto& [field, text] :
         {std::pair{login->textField1(), userName}, std::pair{login->textField2(), password}}) {
        if (!input.tapView(field)) return "the sign-in fields take no touches";
        field->setText("");
        if (!input.typeText(text)) return "the sign-in fields take no typing";
    }
    ns::RunLoop::main().drain();
    if (!input.tapView(login->loginButton())) return "the sign-in button takes no touches";
    auto list = [&] { return std::dynamic_pointer_cast<PreviewMainView>(nav->topViewController()); };
    // Waits for the list with at least one visible row, since the screen may come before its data.
    // An account without apps therefore runs into the 20 second bound and is reported as a
    // failure.
    if (!waitFor([&] { return list() && !list()->myTableView()->visibleCells().empty(); }, 20))
        return "signing in as " + userName + " did not show the app list";
    return {};
}

// Looks at the visible rows only and doesn't scroll, so an app further down is reported as not in
// the list.
std::string Preview::openFromList(const std::string& appId) {
    auto nav = AppState::shared().navigationController;
    auto list = std::dynamic_pointer_cast<PreviewMainView>(nav->topViewController());
    if (!list) return "the app list is not on screen";
    for (const auto& visible : list->myTableView()->visibleCells()) {
        auto row = std::dynamic_pointer_cast<PreviewMainCell>(visible);
        // The open button carries its app's record. The pointer form of any_cast gives null for a
        // different content instead of throwing, and such a row is skipped. The id is compared as
        // text.
        const auto* app = row ? std::any_cast<ns::Value>(&row->openButton()->object()) : nullptr;
        if (!app || (*app)["id"].description() != appId) continue;
        if (!ui::EventInjector(window_).tapView(row->openButton()))
            return "the open button of app " + appId + " takes no touches";
        ns::RunLoop::main().drain();
        return {};
    }
    return "app " + appId + " is not in the list";
}

std::string Preview::scanAppCode(const std::filesystem::path& out, const std::string& appId) {
    auto nav = AppState::shared().navigationController;
    // The code button at the left of the list's top bar.
    if (std::string problem = tapPoint(22, 42); !problem.empty()) return problem;
    auto scanner = std::dynamic_pointer_cast<PreviewCodeView>(nav->topViewController());
    if (!scanner) return "the code button did not open the scanner";
    // The base address must end with a slash. For app 100002 the code's address ends in
    // "app/100002.html".
    const std::string address = ServiceSettings::current().serviceBaseUrl + "app/" + appId + ".html";
    const auto qr = out / ("qr-" + appId + ".png");
    // The folder must exist by now; in the main road the earlier pictures have made it. The
    // picture goes to a file because the reader takes its input from one.
    if (!camera::QrPicture::writePng(address, qr)) return "cannot write " + qr.string();
    std::cout << qr.string() << "  QR picture of " << address << std::endl;
    if (!scanner->reader()->capturePicture(qr)) return "the camera did not take the picture";
    if (!waitFor([&] { return scanner->dialog() != nullptr; }, 20))
        return "the scan of app " + appId + " showed no dialog";
    if (std::string problem = shoot(out / "09-scan-dialog.png", "the scanner's app dialog for " + address);
        !problem.empty())
        return problem;
    // Held here so that its superview can still be asked after the scanner lets go of the dialog.
    const auto dialog = scanner->dialog();
    if (!scanner->previewButton() || !ui::EventInjector(window_).tapView(scanner->previewButton()))
        return "the dialog's preview button takes no touches";
    // The dialog fades out while the app opens; the app's snapshot comes once it has gone.
    if (!waitFor([&] { return !dialog->superview(); }, 10)) return "the scanner's dialog did not go";
    return {};
}

std::string Preview::runMainRoad(const std::filesystem::path& out, const std::string& userName,
                                 const std::string& password) {
    auto& delegate = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    auto nav = state.navigationController;
    if (!nav) return "the client has no navigation controller";
    std::string problem;
    // Takes a numbered picture unless a problem is already noted, and tells whether the road may
    // go on. A failure stays in problem, which the caller then returns.
    auto step = [&](const std::string& name, const std::string& summary) {
        if (problem.empty()) problem = shoot(out / name, summary);
        return problem.empty();
    };
    auto top = [&] { return nav->topViewController(); };

    if (!step("01-sign-in.png", "sign-in screen")) return problem;
    if (problem = signIn(userName, password); !problem.empty()) return problem;
    if (!step("02-app-list.png", "app list of " + userName)) return problem;

    if (problem = openFromList("100001"); !problem.empty()) return problem;
    if (!step("03-loading.png", "loading app 100001")) return problem;
    // The loader downloads, then hands the app to the shell; its start page comes first.
    if (!waitFor(
            [&] {
                // The start page is on screen when the root exists, something other than the root
                // is on top, and that isn't the loading screen. Without the last test the wait
                // could end while the download still runs.
                return delegate.rootController && top() != delegate.rootController &&
                       !std::dynamic_pointer_cast<PreviewLoadingView>(top());
            },
            60))
        return "app 100001 did not open";
    // Kept to the end of the road: the second app is recognised by a root that differs from this
    // one, and holding it keeps its address from being reused.
    auto root = delegate.rootController;
    if (!step("04-start.png", "start page of app 100001")) return problem;
    if (!waitFor([&] { return root->secondPageId && nav->viewControllers().size() > 4; }, 10))
        return "the main page of app 100001 did not come";
    if (!step("05-main.png", "main page of app 100001 after the splash")) return problem;
    // The main page's own "九宫格 Grid" link (its tab bar has a tab of that name too): the grid
    // page opens inside the main page's tab, so back returns to the main page.
    const auto mainPage = pageOnScreen();
    if (problem = tapLink("九宫格 Grid"); !problem.empty()) return problem;
    // The page must exist as well as differ, since a null also differs from the main page and
    // would end the wait too early.
    if (!waitFor([&] { return pageOnScreen() && pageOnScreen() != mainPage; }, 10))
        return "the \"九宫格 Grid\" link of app 100001 opened no page";
    if (!step("06-grid.png", "after a tap on \"九宫格 Grid\"")) return problem;
    // The back arrow at the left of the page's top bar.
    if (problem = tapPoint(25, 42); !problem.empty()) return problem;
    if (!waitFor([&] { return pageOnScreen() == mainPage; }, 10))
        return "the back arrow did not return to the main page of app 100001";
    if (!step("07-back.png", "after the back arrow of the top bar")) return problem;

    // Leaving the app as a person does, by a stroke to the right: back to the list, and the app's
    // own buttons on the window go with it.
    if (problem = swipe(SwipeDirection::Right); !problem.empty()) return problem;
    if (!waitFor([&] { return top() == delegate.previewListView; }, 10))
        return "a stroke to the right did not leave app 100001";
    // The list reloads as it comes back; its rows then show when each app was downloaded.
    auto list = std::dynamic_pointer_cast<PreviewMainView>(delegate.previewListView);
    // The row times and download marks are in the picture only once the reload is over, so the
    // busy indicator has to stop first.
    if (!list || !waitFor([&] { return !list->dicView()->isAnimating(); }, 20))
        return "the app list did not reload";
    if (!step("08-app-list.png", "app list again")) return problem;

    if (problem = scanAppCode(out, "100002"); !problem.empty()) return problem;
    if (!waitFor(
            [&] {
                // The delegate may still hold the first app's root at this point. Without the
                // comparison, the old root together with another controller on top would pass for
                // the second app.
                return delegate.rootController != root && delegate.rootController &&
                       top() != delegate.rootController &&
                       !std::dynamic_pointer_cast<PreviewLoadingView>(top());
            },
            60))
        return "the scanned app 100002 did not open";
    if (!step("10-scanned-app.png", "start page of app 100002, opened from its QR code")) return problem;
    return {};
}

}  // namespace app
