#include "App/Preview.h"

#include <iostream>
#include <sstream>

#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/LumoraMain.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

namespace app {

namespace {

std::string quote(const std::string& text) {
    return "\"" + text + "\"";
}

std::string point(double x, double y) {
    std::ostringstream out;
    out << "(" << x << ", " << y << ")";
    return out.str();
}

}  // namespace

std::string Preview::start(const std::filesystem::path& home) {
    ns::RunLoop::main().reset(std::make_shared<ns::RealClock>());
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    if (!ns::Sandbox::setHome(home)) return "cannot make the sandbox in " + home.string();

    ns::Bundle::mainBundle().setResourcePath(LUMORA_PACKAGE_DIR);
    if (!LumoraMain::launch()) return "the client did not start";
    window_ = LumoraAppDelegate::shared().window;
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::openPackagedApp() {
    auto root = LumoraMain::openApp();
    if (!root) return "the client has no navigation controller";
    auto nav = LumoraAppDelegate::shared().navigationController;
    // The first start copies the app's files on a thread of its own; then the start page comes.
    bool shown = ns::RunLoop::main().runUntil([&] { return nav->topViewController() != root; }, 20);
    return shown ? std::string() : "the packaged app showed no page";
}

std::string Preview::waitForMainPage(double boundSeconds) {
    auto root = LumoraAppDelegate::shared().rootController;
    if (!root) return "no app is open";
    auto nav = LumoraAppDelegate::shared().navigationController;
    bool shown = ns::RunLoop::main().runUntil(
        [&] { return root->secondPageId && nav->viewControllers().size() > 3; }, boundSeconds);
    return shown ? std::string() : "the app's main page did not come";
}

std::string Preview::tapText(const std::string& text) {
    ui::EventInjector input(window_);
    if (!input.findText(text)) return "no view shows " + quote(text);
    if (!input.tapText(text)) return "the view showing " + quote(text) + " takes no touches";
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::tapPoint(double x, double y) {
    if (!window_->bounds().contains({x, y})) return point(x, y) + " is off the screen";
    if (!ui::EventInjector(window_).tap({x, y})) return "nothing takes a touch at " + point(x, y);
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::type(const std::string& text) {
    if (!window_->firstResponder()) return "no field is being edited";
    if (!ui::EventInjector(window_).typeText(text)) return "the field being edited takes no typing";
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::swipe(SwipeDirection direction) {
    static const std::pair<SwipeDirection, ui::SwipeDirection> directions[] = {
        {SwipeDirection::Right, ui::SwipeDirectionRight},
        {SwipeDirection::Left, ui::SwipeDirectionLeft},
        {SwipeDirection::Up, ui::SwipeDirectionUp},
        {SwipeDirection::Down, ui::SwipeDirectionDown}};
    ui::SwipeDirection way = ui::SwipeDirectionRight;
    for (const auto& [ours, theirs] : directions)
        if (ours == direction) way = theirs;
    // A finger stroke of 100 points across the middle of the screen.
    const ui::Rect b = window_->bounds();
    const ui::Point middle{b.midX(), b.midY()};
    if (!ui::EventInjector(window_).swipe(way, middle)) return "nothing takes a swipe there";
    ns::RunLoop::main().drain();
    return {};
}

std::string Preview::wait(double seconds) {
    ns::RunLoop::main().runUntil([] { return false; }, seconds);
    return {};
}

std::string Preview::snapshot(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!render::Snapshot::writePng(*window_, file)) return "cannot write " + file.string();
    std::cout << file.string() << std::endl;
    return {};
}

}  // namespace app
