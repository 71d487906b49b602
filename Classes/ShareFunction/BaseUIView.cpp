/*
 * Replaces the given frame once, at construction, with one computed from the status bar and screen
 * size; later status bar changes do not move the view.
 */
#include "Classes/ShareFunction/BaseUIView.h"

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Screen.h"

BaseUIView::BaseUIView(ui::Rect frame) : ui::View(frame) {
    if (!IOS7ViewController::turnsOffExtendedLayout(ui::Device::current().systemVersion())) return;
    setClipsToBounds(false);
    setFrame(frameFor(ui::Application::shared().isStatusBarHidden(), ui::Screen::main().bounds().size));
}

ui::Rect BaseUIView::frameFor(bool statusBarHidden, ui::Size screen) {
    if (statusBarHidden) return {0, 0, screen.width, screen.height};
    // A 320 by 480 screen gives (0, 20, 320, 460).
    return {0, 20, screen.width, screen.height - 20};
}
