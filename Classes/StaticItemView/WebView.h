#pragma once

#include <memory>
#include <string>

#include "Classes/Config/WebViewInfo.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ScrollViewDelegate.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/WebView.h"

class MainController;

// The web page component (module type code 15): the record's address in a web view, with an
// optional bar of back, forward, reload and open-in-the-browser buttons at the bottom that slides
// away while the reader scrolls down a page taller than the view.
class WebView : public ui::View,
                public ui::WebViewDelegate,
                public ui::ScrollViewDelegate,
                public ui::AlertViewDelegate {
public:
    static constexpr double kBarHeight = 48;
    static constexpr int kBrowserAlertTag = 3;

    static std::shared_ptr<WebView> create(ui::Rect frame, std::shared_ptr<WebViewInfo> info);
    WebView(ui::Rect frame, std::shared_ptr<WebViewInfo> info);

    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }

    const std::shared_ptr<ui::WebView>& myWeb() const { return myWeb_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    // Empty without the bar.
    const std::shared_ptr<ui::View>& barView() const { return barView_; }
    const std::shared_ptr<ui::Button>& preButton() const { return preButton_; }
    const std::shared_ptr<ui::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<ui::Button>& reloadButton() const { return reloadButton_; }
    const std::shared_ptr<ui::Button>& browserButton() const { return browserButton_; }
    double offsetY() const { return offsetY_; }

    // An address with no scheme of its own gets "http://" in front; any other stands.
    static std::string normalizedAddress(const std::string& url);
    // Whether the bar hides at scroll offset y after offset previousY was seen. A page no taller
    // than its view never hides the bar.
    static bool barHides(double y, double previousY, double contentHeight, double viewHeight);

    void goPre();
    void goNext();
    void goRelod();
    void browserBtn();
    void webViewScrollDelegate(ui::WebView& webView);
    void viewAnimation(ui::View& view, ui::Point center);

    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void didFailLoadWithError(ui::WebView& webView, const ui::Error& error) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;

private:
    void build();
    void buildBar();

    std::shared_ptr<WebViewInfo> info_;
    std::weak_ptr<MainController> mainController_;
    std::shared_ptr<ui::WebView> myWeb_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<ui::View> barView_;
    std::shared_ptr<ui::Button> preButton_;
    std::shared_ptr<ui::Button> nextButton_;
    std::shared_ptr<ui::Button> reloadButton_;
    std::shared_ptr<ui::Button> browserButton_;
    double offsetY_ = 0;
};
