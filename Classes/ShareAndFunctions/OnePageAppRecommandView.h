#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/WebView.h"

// The platform's app recommendation page of the open built app under a bar with a back button.
// Its "appstore:" links to App Store pages go to the system, which opens the App Store; the page
// stays.
class OnePageAppRecommandView : public IOS7ViewController, public ui::WebViewDelegate {
public:
    static constexpr const char* kNibName = "OnePageAppRecommandView";
    static constexpr const char* kAppStorePrefix = "appstore:";

    void viewDidLoad() override;
    void goBack();
    bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url,
                                    ui::WebViewNavigationType type) override;

    // The page's address for an app.
    static std::string pageUrl(const std::string& serviceBaseUrl, const std::string& appId);
    const std::string& appstoreUrl() const { return appstoreUrl_; }
    const std::shared_ptr<ui::WebView>& webView() const { return myWebView_; }

private:
    std::shared_ptr<ui::WebView> myWebView_;
    std::string appstoreUrl_;
};
