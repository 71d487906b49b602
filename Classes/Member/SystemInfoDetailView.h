#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/WebView.h"

// The plain web page screen: "链接详情" for a link touched in news or product content, "消息详情"
// for a system notice. Only web addresses (http, https) are loaded, the page's own links too; any
// other leaves the page as it is.
class SystemInfoDetailView : public IOS7ViewController, public ui::WebViewDelegate {
public:
    // initWithUrlString:
    explicit SystemInfoDetailView(std::string urlStr) : urlStr_(std::move(urlStr)) {}
    void setIsPushDetail(bool isPushDetail) { isPushDetail_ = isPushDetail; }
    bool isPushDetail() const { return isPushDetail_; }

    void viewDidLoad() override;
    void backBtn();
    // Links inside the page open only when they are web addresses too.
    bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url,
                                    ui::WebViewNavigationType type) override {
        return isWebAddress(url);
    }

    // Whether the address is one the screen loads.
    static bool isWebAddress(const std::string& url);

    const std::string& urlStr() const { return urlStr_; }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

private:
    std::string urlStr_;
    bool isPushDetail_ = false;
    std::shared_ptr<ui::WebView> webView_;
};
