#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/WebView.h"

// The logistics web screen, "查物流": the tracking page of a shipped order. The page's own links are
// followed by the web view; a page that fails to load leaves it empty.
class PaypalWebView : public IOS7ViewController {
public:
    void setUrlStr(std::string url) { urlStr_ = std::move(url); }
    const std::string& urlStr() const { return urlStr_; }

    void viewDidLoad() override;
    void backBtn();

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

private:
    std::string urlStr_;
    std::shared_ptr<ui::WebView> webView_;
};
