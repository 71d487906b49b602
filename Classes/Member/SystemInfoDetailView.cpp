/*
 * Shows one address in a web view that fills the screen below the 44-point top bar. The same
 * isWebAddress test decides about the first load in viewDidLoad and, through the web view's
 * delegate, about links followed in the page.
 */
#include "Classes/Member/SystemInfoDetailView.h"

#include <algorithm>
#include <cctype>

#include "Classes/Member/MemberLook.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

bool SystemInfoDetailView::isWebAddress(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The length test refuses a bare scheme with nothing after it.
    const bool http = lower.rfind("http://", 0) == 0 && url.size() > 7;
    const bool https = lower.rfind("https://", 0) == 0 && url.size() > 8;
    return (http || https) && url.find_first_of(" \t\r\n") == std::string::npos;
}

void SystemInfoDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    const ui::Rect b = s->bounds();
    s->setBackgroundColor(PublicMethod::getColor("f0efed", 1));
    TopBar top = addTopBar(s);
    addTitle(top, isPushDetail_ ? "链接详情" : "消息详情", true, false);
    addBarButton(top, kBackButton, "buy_btn_back.png",
                 call(std::static_pointer_cast<SystemInfoDetailView>(shared_from_this()),
                      &SystemInfoDetailView::backBtn));
    webView_ = ui::WebView::create({0, 44, b.width(), b.height() - 44});
    // Set before the load below, so the delegate is in place for the first request as well.
    webView_->setDelegate(std::static_pointer_cast<SystemInfoDetailView>(shared_from_this()));
    s->addSubview(webView_);
    // An address from a pushed message or from content is outside input: only web pages open.
    if (isWebAddress(urlStr_)) webView_->loadRequest(urlStr_);
}

void SystemInfoDetailView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
