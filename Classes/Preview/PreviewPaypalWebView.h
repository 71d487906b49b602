#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/WebView.h"

// One web page under the preview bar: a payment page ("支付") with buttons to go back in the
// page's history and to reload, or a logistics page ("物流信息") without them. Both properties are
// set before the view loads.
class PreviewPaypalWebView : public IOS7ViewController, public ui::WebViewDelegate {
public:
    void setUrlStr(std::string v) { urlStr_ = std::move(v); }
    const std::string& urlStr() const { return urlStr_; }
    void setIsExpress(bool v) { isExpress_ = v; }
    bool isExpress() const { return isExpress_; }

    void viewDidLoad() override;
    void backBtn();
    void gobackBtn();
    void refreshBtn();

    void webViewDidFinishLoad(ui::WebView& webView) override;
    void didFailLoadWithError(ui::WebView& webView, const ui::Error& error) override;

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    const std::shared_ptr<ui::Button>& gobackButton() const { return gobackBtn_; }
    const std::shared_ptr<ui::Button>& refreshButton() const { return refreshBtn_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

private:
    std::string urlStr_;
    bool isExpress_ = false;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<ui::Button> gobackBtn_;
    std::shared_ptr<ui::Button> refreshBtn_;
    std::shared_ptr<ui::Label> titleLabel_;
};
