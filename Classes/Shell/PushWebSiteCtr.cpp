/*
 * Shows one web address with bars that slide over the page. viewDidLoad builds the views,
 * completes the address, starts the load and sets a timer; from then on everything is driven by
 * events. The timer and touches on the page end in topViewMoveHidden, the tab in topViewMoveShow,
 * and both only choose positions for moveBars. The web view's delegate calls stop the activity
 * indicator, and a finished load also refreshes the back and forward buttons.
 */
#include "Classes/Shell/PushWebSiteCtr.h"

#include <regex>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BaseTopView.h"
#include "Classes/ShareFunction/iToast.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/PanGestureRecognizer.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

// Cancels the pending hide call if the controller goes before the delay has run out.
PushWebSiteCtr::~PushWebSiteCtr() {
    if (hideTimer_) hideTimer_->invalidate();
}

std::string PushWebSiteCtr::addressToLoad(const std::string& url) {
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
    if (std::regex_search(url, scheme)) return url;
    return "http://" + url;
}

void PushWebSiteCtr::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    const double W = content->bounds().width(), H = content->bounds().height();
    content->setBackgroundColor(ui::Color::whiteColor());
    std::weak_ptr<PushWebSiteCtr> weak = me();
    // Turns a member function into a button handler. The handler holds the controller weakly,
    // because the controller owns the buttons and a strong capture would form a cycle that keeps
    // both alive.
    auto action = [weak](void (PushWebSiteCtr::*fn)()) {
        return [weak, fn](ui::Control&) {
            if (auto self = weak.lock()) (self.get()->*fn)();
        };
    };

    // The title bar: topbar spans the 44 points below the status strip and carries the top bar
    // picture (which also fills the strip), the close button and the title, so that the whole bar
    // slides away and uncovers the show tab.
    topbar_ = ui::View::create({0, 0, W, 44});
    topbar_->setUserInteractionEnabled(true);
    auto top = BaseTopView::create({0, -20, W, 64});
    top->setUserInteractionEnabled(true);
    const std::string& barColour = AppState::shared().mcNavBgColor;
    if (!barColour.empty()) {
        top->setBackgroundColor(RootController::getColor(barColour, 1.0));
    } else {
        top->setContentMode(ui::ContentMode::ScaleAspectFill);
        top->setImage(ui::Image::imageNamed("buy_topmenubg.png"));
    }
    topbar_->addSubview(top);
    auto close = ui::Button::buttonWithType(ui::ButtonType::Custom);
    close->setFrame({7, 7, 50, 30});
    close->setImage(ui::Image::imageNamed("sys_more_close.png"));
    close->addTarget(action(&PushWebSiteCtr::backBtn), ui::ControlEventTouchUpInside);
    topbar_->addSubview(close);
    titleLabel_ = ui::Label::create({60, 0, 200, 44});
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setTextColor(ui::Color::whiteColor());
    titleLabel_->setFont(ui::Font::boldSystemFont(20));
    // The text "(null)" counts as no title, just like an empty one. The title is read only here,
    // so it has to be set before the view loads.
    titleLabel_->setText(topTitle_.empty() || topTitle_ == "(null)" ? kDefaultTitle : topTitle_);
    topbar_->addSubview(titleLabel_);
    content->addSubview(topbar_);

    bottombar_ = ui::ImageView::create({0, H - 44, W, 44});
    bottombar_->setImage(ui::Image::imageNamed("sys_more_topbg.png"));
    bottombar_->setUserInteractionEnabled(true);
    // Builds one button of the bottom bar. A null disabled picture, as for reload, leaves the
    // button with its normal picture only.
    auto barButton = [&](ui::Rect frame, const char* normal, const char* disabled,
                         void (PushWebSiteCtr::*fn)()) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(frame);
        button->setImage(ui::Image::imageNamed(normal));
        if (disabled) button->setImage(ui::Image::imageNamed(disabled), ui::ControlStateDisabled);
        button->addTarget(action(fn), ui::ControlEventTouchUpInside);
        bottombar_->addSubview(button);
        return button;
    };
    preButton_ =
        barButton({30, 10, 21, 24}, "sys_push_pre.png", "sys_push_preno.png", &PushWebSiteCtr::goPre);
    nextButton_ =
        barButton({85, 10, 21, 24}, "sys_push_next.png", "sys_push_nextno.png", &PushWebSiteCtr::goNext);
    reloadButton_ = barButton({270, 10, 21, 24}, "sys_push_reload.png", nullptr, &PushWebSiteCtr::goRelod);
    content->addSubview(bottombar_);

    activityIndicator_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    activityIndicator_->setFrame({W / 2 - 10, H / 2 - 10, 20, 20});
    activityIndicator_->startAnimating();
    content->addSubview(activityIndicator_);

    webView_ = ui::WebView::create({0, 0, W, H});
    webView_->setDelegate(me());
    // The page takes the full height and goes in below the title bar, so both bars lie over it and
    // hiding them uncovers more of the page without resizing it.
    content->insertSubviewBelowSubview(webView_, topbar_);
    clearWebViewBackground(*webView_);

    // The completed address replaces the one that was set, so url() returns it with its scheme
    // from here on.
    url_ = addressToLoad(url_);
    webView_->loadRequest(url_);

    auto onTouch = [weak](ui::GestureRecognizer& r) {
        if (auto self = weak.lock()) self->tapGesture(r);
    };
    for (std::shared_ptr<ui::GestureRecognizer> recognizer :
         {std::shared_ptr<ui::GestureRecognizer>(std::make_shared<ui::TapGestureRecognizer>(onTouch)),
          std::shared_ptr<ui::GestureRecognizer>(std::make_shared<ui::PanGestureRecognizer>(onTouch))}) {
        // Touches still reach the page, so a tap that hides the bars can also follow a link. The
        // delegate lets these recognisers work alongside the web view's own.
        recognizer->setCancelsTouchesInView(false);
        recognizer->setDelegate(me());
        webView_->addGestureRecognizer(recognizer);
    }

    showButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    showButton_->setFrame({(W - 60) / 2, 0, 60, 20});
    showButton_->setAlpha(0.7);
    // A tap and a drag on the tab both bring the bars back.
    showButton_->addTarget(action(&PushWebSiteCtr::showBtnTouch), ui::ControlEventTouchUpInside);
    showButton_->addTarget(action(&PushWebSiteCtr::showBtnDrag), ui::ControlEventTouchDragInside);
    auto tab = ui::ImageView::create({8, 0, 44, 15});
    tab->setImage(ui::Image::imageNamed("sys_push_website.png"));
    showButton_->addSubview(tab);
    // Above the page but still below the title bar, which covers the tab until it slides away.
    content->insertSubviewAboveSubview(showButton_, webView_);

    // Counted from here, not from the end of the page load. Showing the bars again does not start
    // a new countdown.
    hideTimer_ = ns::RunLoop::main().performAfterDelay(5.0, [weak] {
        if (auto self = weak.lock()) self->topViewMoveHidden();
    });
}

// isScan_ has to match how the controller was shown: pushed on a navigation stack when true,
// presented when false.
void PushWebSiteCtr::backBtn() {
    if (isScan_) {
        if (auto nav = navigationController()) nav->popViewController(true);
    } else {
        dismissViewController(true);
    }
}

void PushWebSiteCtr::goPre() {
    webView_->goBack();
}

void PushWebSiteCtr::goNext() {
    webView_->goForward();
}

void PushWebSiteCtr::goRelod() {
    webView_->reload();
}

void PushWebSiteCtr::moveBars(double topY, double bottomY) {
    const double W = sView()->bounds().width();
    // The block captures the positions by reference, so it has to run before moveBars returns.
    ui::View::animate(0.4, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        topbar_->setCenter({W / 2, topY});
        bottombar_->setCenter({W / 2, bottomY});
    });
}

void PushWebSiteCtr::topViewMoveHidden() {
    // Both bars are 44 high, so a centre at -22 puts the top one at -44 to 0, and a centre at H +
    // 22 puts the bottom one just past the lower edge.
    moveBars(-22, sView()->bounds().height() + 22);
}

void PushWebSiteCtr::topViewMoveShow() {
    moveBars(22, sView()->bounds().height() - 22);
}

void PushWebSiteCtr::tapGesture(ui::GestureRecognizer&) {
    topViewMoveHidden();
}

void PushWebSiteCtr::showBtnTouch() {
    topViewMoveShow();
}

void PushWebSiteCtr::showBtnDrag() {
    topViewMoveShow();
}

void PushWebSiteCtr::clearWebViewBackground(ui::WebView& webView) {
    webView.setBackgroundColor(ui::Color::clear());
    webView.setOpaque(false);
    // Goes exactly two levels down: image views that are direct children of a scroll view inside
    // the web view are hidden, and other subviews stay as they are.
    for (const auto& sub : webView.subviews()) {
        if (!std::dynamic_pointer_cast<ui::ScrollView>(sub)) continue;
        for (const auto& inner : sub->subviews()) {
            if (std::dynamic_pointer_cast<ui::ImageView>(inner)) inner->setHidden(true);
        }
    }
}

void PushWebSiteCtr::loadRequestDone() {
    if (activityIndicator_) activityIndicator_->stopAnimating();
}

void PushWebSiteCtr::webViewDidFinishLoad(ui::WebView& webView) {
    std::weak_ptr<PushWebSiteCtr> weak = me();
    ns::RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->loadRequestDone();
    });
    // The page history changes with each load, so both buttons are set again whenever one
    // finishes.
    preButton_->setEnabled(webView.canGoBack());
    nextButton_->setEnabled(webView.canGoForward());
}

void PushWebSiteCtr::didFailLoadWithError(ui::WebView&, const ui::Error& error) {
    std::weak_ptr<PushWebSiteCtr> weak = me();
    // The text is copied because the error is only a reference and the block runs later. The toast
    // needs no controller, so it appears even if this one is gone by then.
    const std::string message = error.localizedDescription;
    ns::RunLoop::main().post([weak, message] {
        if (auto self = weak.lock()) self->loadRequestDone();
        auto toast = iToast::makeToast(message);
        toast->setToastPosition(iToast::Center);
        toast->setToastDuration(1000);
        toast->show();
    });
}
