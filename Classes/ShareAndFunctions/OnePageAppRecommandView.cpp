/*
 * Loads the recommendation page for one app and lets it hand App Store links to the system.
 * viewDidLoad builds the bar and the web view and requests the address from pageUrl; the web view
 * then asks shouldStartLoadWithRequest about its loads. Links that start with kAppStorePrefix are
 * not loaded in the page, and only those that AppStoreLink accepts are opened.
 */
#include "Classes/ShareAndFunctions/OnePageAppRecommandView.h"

#include "Classes/ShareAndFunctions/AppStoreLink.h"
#include "Classes/ShareAndFunctions/OnePageMoreAboutView.h"
#include "Classes/ShareAndFunctions/TitledTopBar.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"

// The parts are joined as they stand, so serviceBaseUrl has to bring its own closing slash; an
// appId of 12 ends the address in appId=12.
std::string OnePageAppRecommandView::pageUrl(const std::string& serviceBaseUrl, const std::string& appId) {
    return serviceBaseUrl + "software_wap.action?flag=1&appId=" + appId;
}

void OnePageAppRecommandView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    const double W = content->bounds().width(), H = content->bounds().height();

    auto top = TitledTopBar::create(W, "sys_more_topbg.png", "应用推荐", {60, 4, 200, 36});
    std::weak_ptr<OnePageAppRecommandView> weak =
        std::static_pointer_cast<OnePageAppRecommandView>(shared_from_this());
    top.addButton({7, 7, 50, 30}, "sys_more_back.png", [weak] {
        if (auto self = weak.lock()) self->goBack();
    });
    content->addSubview(top.bar);

    myWebView_ = ui::WebView::create({0, 44, W, H - 44});
    // The delegate is set before loadRequest so that it is in place for the first request.
    myWebView_->setDelegate(std::static_pointer_cast<OnePageAppRecommandView>(shared_from_this()));
    content->addSubview(myWebView_);
    OnePageMoreAboutView::clearWebViewBackground(*myWebView_);
    myWebView_->loadRequest(
        pageUrl(ServiceSettings::current().serviceBaseUrl, AppState::shared().myCilentFlag));
}

void OnePageAppRecommandView::goBack() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

bool OnePageAppRecommandView::shouldStartLoadWithRequest(ui::WebView&, const std::string& url,
                                                         ui::WebViewNavigationType) {
    const std::string prefix = kAppStorePrefix;
    // compare clamps to the length of the address, so one shorter than the prefix simply differs
    // and loads as usual.
    if (url.compare(0, prefix.size(), prefix) != 0) return true;
    // Only an App Store page goes to the system: the page cannot have it open anything else. The
    // web view does not try to load the "appstore:" address itself.
    const std::string address = url.substr(prefix.size());
    if (AppStoreLink::isAppStoreAddress(address, ServiceSettings::current().appStoreHost)) {
        appstoreUrl_ = address;
        ui::Application::shared().openURL(address);
    }
    return false;
}
