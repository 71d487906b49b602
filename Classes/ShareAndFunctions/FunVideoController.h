#pragma once

#include <memory>
#include <string>

#include "Classes/Config/FunVideoInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"

namespace ui {
class WebView;
}

// The video function page: the page's video address in a web view under a bar with a close button.
class FunVideoController : public IOS7ViewController {
public:
    // initWithInfo:
    explicit FunVideoController(std::shared_ptr<FunVideoInfo> info) : info_(std::move(info)) {}
    const std::shared_ptr<FunVideoInfo>& info() const { return info_; }

    void viewDidLoad() override;
    void backBtn();

    // The address the page loads: "http://" in front only when the address has no scheme.
    static std::string pageAddress(const std::string& url);
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

private:
    std::shared_ptr<FunVideoInfo> info_;
    std::shared_ptr<ui::WebView> webView_;
};
