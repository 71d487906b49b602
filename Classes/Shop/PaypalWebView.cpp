/*
 * Shows one web address below a 44-point top bar with a back button. The address is read once, in
 * viewDidLoad, so setUrlStr has to be called before the view loads; a later call changes the
 * stored text but not the page.
 */
#include "Classes/Shop/PaypalWebView.h"

#include "Classes/Shop/ShopLook.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ShopLook;

void PaypalWebView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(groundColor());
    const double w = s->bounds().width(), h = s->bounds().height();
    auto me = std::static_pointer_cast<PaypalWebView>(shared_from_this());
    auto strip = addTopBar(s, "查物流");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(me, &PaypalWebView::backBtn));
    webView_ = ui::WebView::create({0, 44, w, h - 44});
    s->addSubview(webView_);
    webView_->loadRequest(urlStr_);
}

void PaypalWebView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
