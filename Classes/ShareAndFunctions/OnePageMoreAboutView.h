#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"

namespace ui {
class Label;
class WebView;
}  // namespace ui

// A web page of the platform under a bar with a title and a back button. Set the title and the
// address before the screen loads.
class OnePageMoreAboutView : public IOS7ViewController {
public:
    // The name of the screen's interface definition.
    static constexpr const char* kNibName = "OnePageMoreAboutView";

    const std::string& topTitle() const { return topTitle_; }
    void setTopTitle(std::string title) { topTitle_ = std::move(title); }
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }

    void viewDidLoad() override;
    void goBack();
    // The page lies directly on the screen's background.
    static void clearWebViewBackground(ui::WebView& webView);

    const std::shared_ptr<ui::WebView>& webView() const { return myWebView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

private:
    std::string topTitle_;
    std::string url_;
    std::shared_ptr<ui::WebView> myWebView_;
    std::shared_ptr<ui::Label> titleLabel_;
};
