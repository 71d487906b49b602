/*
 * Sets up what the screens share: the layout edges at construction, then the status bar and the
 * content view when the view loads. The version, flag and frame rules are static functions of
 * their arguments alone.
 */
#include "Classes/ShareFunction/IOS7ViewController.h"

#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Screen.h"

IOS7ViewController::IOS7ViewController() {
    if (turnsOffExtendedLayout(ui::Device::current().systemVersion())) {
        setEdgesForExtendedLayout(ui::RectEdgeNone);
    }
}

bool IOS7ViewController::turnsOffExtendedLayout(const std::string& systemVersion) {
    // Compared as numbers, since as texts "10.0" would sort before "7.0".
    return ns::Value(systemVersion).floatValue() >= 7.0f;
}

bool IOS7ViewController::hidesStatusBar(const std::string& fullScreenFlag) {
    // An empty flag hides the bar too.
    return fullScreenFlag != "0";
}

ui::Rect IOS7ViewController::viewFrame(ui::Size applicationFrame) {
    return {0, 0, applicationFrame.width, applicationFrame.height};
}

ui::Rect IOS7ViewController::contentFrame(ui::Size screen) {
    // A 320 by 480 screen gives y 20 and height 460, so the bottom edge stays at 480.
    return {0, 20, screen.width, screen.height - 20};
}

void IOS7ViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    ui::Application::shared().setStatusBarHidden(hidesStatusBar(AppState::shared().fullScreenFlag));

    const ui::Screen& screen = ui::Screen::main();
    ui::Size app = screen.applicationFrame().size;
    ui::Size full = screen.bounds().size;

    view()->setFrame(viewFrame(app));
    view()->setBackgroundColor(ui::Color::clear());

    sView_ = ui::View::create(viewFrame(app));
    sView_->setBackgroundColor(ui::Color::clear());
    view()->insertSubview(sView_, 0);
    // Replaces the frame given at creation: the final one comes from the whole screen, not from
    // the application frame.
    sView_->setFrame(contentFrame(full));
}

void IOS7ViewController::didReceiveMemoryWarning() {
    ui::ViewController::didReceiveMemoryWarning();
}
