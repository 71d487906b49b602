/*
 * Starts the client and later opens a built app in it. Start-up has a fixed order: the window goes
 * into AppState and the screen directory is filled before the application launches with its
 * delegate. Only a successful launch enters the main loop.
 */
#include "Classes/Shell/LumoraMain.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/RootController.h"
#include "Classes/Shell/ShellScreens.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/NetworkActivity.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

bool LumoraMain::launch(const ns::Value& launchOptions) {
    auto delegate = LumoraAppDelegate::sharedDelegate();
    AppState::shared().window = ui::Window::create();
    ShellScreens::install();
    followNetworkActivity();
    return ui::Application::shared().launch(delegate, launchOptions);
}

void LumoraMain::followNetworkActivity() {
    // Service calls run on workers; the status bar's indicator follows them on the main thread.
    net::NetworkActivity::setObserver([](bool visible) {
        ns::RunLoop::main().post(
            [visible] { ui::Application::shared().setNetworkActivityIndicatorVisible(visible); });
    });
}

int LumoraMain::main(const ns::Value& launchOptions) {
    // A failed launch ends with exit code 1 and never enters the loop.
    if (!launch(launchOptions)) return 1;
    ns::RunLoop::main().run();
    return 0;
}

std::shared_ptr<RootController> LumoraMain::openApp() {
    auto& state = AppState::shared();
    // Without a navigation controller the delegate and the preview flag stay untouched.
    if (!state.navigationController) return nullptr;
    auto root = std::make_shared<RootController>();
    LumoraAppDelegate::shared().rootController = root;
    // Cleared before the push, so pages loaded from here on add no preview bar.
    state.appPreView = false;
    state.navigationController->pushViewController(root, false);
    return root;
}
