#include "Classes/Shell/LumoraMain.h"

#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/NetworkActivity.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

bool LumoraMain::launch(const ns::Value& launchOptions) {
    auto delegate = LumoraAppDelegate::sharedDelegate();
    delegate->window = ui::Window::create();
    followNetworkActivity();
    return ui::Application::shared().launch(delegate, launchOptions);
}

void LumoraMain::followNetworkActivity() {
    // Service calls run on workers; the status bar's indicator follows them on the main thread.
    net::NetworkActivity::setObserver([](bool visible) {
        ns::RunLoop::main().post([visible] { ui::Application::shared().setNetworkActivityIndicatorVisible(visible); });
    });
}

int LumoraMain::main(const ns::Value& launchOptions) {
    if (!launch(launchOptions)) return 1;
    ns::RunLoop::main().run();
    return 0;
}

std::shared_ptr<RootController> LumoraMain::openApp() {
    auto& app = LumoraAppDelegate::shared();
    if (!app.navigationController) return nullptr;
    auto root = std::make_shared<RootController>();
    app.rootController = root;
    app.appPreView = false;
    app.navigationController->pushViewController(root, false);
    return root;
}
