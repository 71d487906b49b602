#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/TextViewDelegate.h"

namespace ns {
class Timer;
}
namespace ui {
class GestureRecognizer;
}
class LumoraAppDelegate;
class MainController;

// Covers a page that carries a 4-character access password until the right four characters are
// typed on the number pad: one dot per character, a vibration and the wrong-entry picture for a
// wrong password, a slide out of sight for the right one.
class PassWordView : public ui::View, public ui::TextViewDelegate {
public:
    // initWithFrame:mainController:isMainView:. The start and main pages have no back button.
    static std::shared_ptr<PassWordView> create(ui::Rect frame, std::weak_ptr<MainController> mainController,
                                                bool isMainView);
    explicit PassWordView(ui::Rect frame);

    void textViewDidChange(ui::TextView& textView) override;
    // A tap on the entry box brings the number pad back.
    void inputBtn(ui::Control& button);
    // Leaves the page: back one level.
    void backBtn(ui::Control& button);
    void closeView();
    void dotViewHidden();
    void wrongTimer(ns::Timer& timer);
    // Leaves the built app for the app list (no recogniser is attached to call it).
    void swipeGesture(ui::GestureRecognizer& recognizer);

    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    void setMainController(std::weak_ptr<MainController> c) { mainController_ = std::move(c); }
    const std::string& passWord() const { return passWord_; }
    void setPassWord(std::string p) { passWord_ = std::move(p); }
    bool isMainView() const { return isMainView_; }
    void setIsMainView(bool m) { isMainView_ = m; }
    const std::shared_ptr<ns::Timer>& wrongTimer() const { return wrongTimer_; }
    void setWrongTimer(std::shared_ptr<ns::Timer> t) { wrongTimer_ = std::move(t); }

    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::array<std::shared_ptr<ui::ImageView>, 4>& dotViews() const { return dotViews_; }
    const std::shared_ptr<ui::ImageView>& wrongView() const { return wrongView_; }
    // Absent on the start and main pages.
    const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }

    void didMoveToWindow() override;

private:
    void build();

    LumoraAppDelegate& appDelegate_;
    std::weak_ptr<MainController> mainController_;
    std::string passWord_;
    bool isMainView_ = false;
    std::shared_ptr<ns::Timer> wrongTimer_;
    std::shared_ptr<ui::TextView> textView_;
    std::array<std::shared_ptr<ui::ImageView>, 4> dotViews_;
    std::shared_ptr<ui::ImageView> wrongView_;
    std::shared_ptr<ui::Button> backButton_;
    bool asked_ = false;
};
