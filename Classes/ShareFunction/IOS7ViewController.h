#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/ViewController.h"

// Base of the screens: no content under the bars, a content view sView below the status bar
// strip, and the status bar shown or hidden by the open app's full-screen flag.
class IOS7ViewController : public ui::ViewController {
public:
    IOS7ViewController();

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    const std::shared_ptr<ui::View>& sView() const { return sView_; }
    void setSView(std::shared_ptr<ui::View> view) { sView_ = std::move(view); }

    // Extended layout edges are turned off from system version 7.0 on (the text read as a number).
    static bool turnsOffExtendedLayout(const std::string& systemVersion);
    // The status bar shows only for the flag "0".
    static bool hidesStatusBar(const std::string& fullScreenFlag);
    // The screen's own view: the application frame's size at the origin.
    static ui::Rect viewFrame(ui::Size applicationFrame);
    // sView: below the 20-point strip, whether the status bar shows or not.
    static ui::Rect contentFrame(ui::Size screen);

private:
    std::shared_ptr<ui::View> sView_;
};
