/*
 * Declares a browser screen that is its own web view delegate and gesture delegate. A caller
 * creates it, sets the address, the title and the scan flag, and then shows it; viewDidLoad reads
 * the address and title once and builds the views. The handlers for buttons, gestures and load
 * results work on those views, so they belong after viewDidLoad.
 */
#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/WebView.h"

namespace ns {
class Timer;
}
namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace ui

// A small browser: a title bar with a close button, the page, and a bar with back, forward and
// reload. Both bars slide away 5.0 s after loading or at the first touch on the page; the tab at
// the top brings them back.
class PushWebSiteCtr : public IOS7ViewController,
                       public ui::WebViewDelegate,
                       public ui::GestureRecognizerDelegate {
public:
    // The controller has to be owned by a shared_ptr, since me() relies on shared_from_this;
    // creating it here ensures that.
    static std::shared_ptr<PushWebSiteCtr> create() { return std::make_shared<PushWebSiteCtr>(); }
    ~PushWebSiteCtr() override;

    static constexpr const char* kDefaultTitle = "关于我们";

    // The address to load: "http://" goes in front only when the address has no scheme.
    static std::string addressToLoad(const std::string& url);

    const std::string& url() const { return url_; }
    // Takes effect only before viewDidLoad; a later call changes the stored text but loads
    // nothing.
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& topTitle() const { return topTitle_; }
    void setTopTitle(std::string title) { topTitle_ = std::move(title); }
    // Tells backBtn how to leave: pop from the navigation controller when true, dismiss when
    // false.
    bool isScan() const { return isScan_; }
    void setIsScan(bool scan) { isScan_ = scan; }

    void viewDidLoad() override;

    void backBtn();
    void goPre();
    void goNext();
    void goRelod();
    void topViewMoveHidden();
    void topViewMoveShow();
    void tapGesture(ui::GestureRecognizer& recognizer);
    void showBtnTouch();
    void showBtnDrag();
    static void clearWebViewBackground(ui::WebView& webView);
    void loadRequestDone();

    void webViewDidFinishLoad(ui::WebView& webView) override;
    void didFailLoadWithError(ui::WebView& webView, const ui::Error& error) override;
    // Without this, the tap and pan recognisers added to the web view could be blocked by the web
    // view's own, or block them.
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&,
                                                        ui::GestureRecognizer&) override {
        return true;
    }

    // This and the view accessors below return null until viewDidLoad has built the views.
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::View>& topbar() const { return topbar_; }
    const std::shared_ptr<ui::ImageView>& bottombar() const { return bottombar_; }
    const std::shared_ptr<ui::Button>& preButton() const { return preButton_; }
    const std::shared_ptr<ui::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<ui::Button>& reloadButton() const { return reloadButton_; }
    const std::shared_ptr<ui::Button>& showButton() const { return showButton_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }

private:
    std::shared_ptr<PushWebSiteCtr> me() {
        return std::static_pointer_cast<PushWebSiteCtr>(shared_from_this());
    }
    // Takes the centre y of each bar, not its top edge, and animates both together.
    void moveBars(double topY, double bottomY);

    std::string url_;
    std::string topTitle_;
    bool isScan_ = false;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::View> topbar_;
    std::shared_ptr<ui::ImageView> bottombar_;
    std::shared_ptr<ui::Button> preButton_;
    std::shared_ptr<ui::Button> nextButton_;
    std::shared_ptr<ui::Button> reloadButton_;
    std::shared_ptr<ui::Button> showButton_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    // The pending automatic hide, kept so that the destructor can cancel it.
    std::shared_ptr<ns::Timer> hideTimer_;
};
