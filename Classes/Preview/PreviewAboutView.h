#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/WebView.h"

// "关于Lumora助手": the platform's page about the client, shown as it is served.
class PreviewAboutView : public IOS7ViewController {
public:
    const std::string& aboutUrl() const { return aboutUrl_; }
    void setAboutUrl(std::string url) { aboutUrl_ = std::move(url); }

    void viewDidLoad() override;
    void backBtn();

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

private:
    std::string aboutUrl_;
    std::shared_ptr<ui::WebView> webView_;
};
