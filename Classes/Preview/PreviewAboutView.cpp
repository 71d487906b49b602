/*
 * Shows the web page at aboutUrl_ under a title bar; the address has to be set before the view
 * loads, because viewDidLoad reads it once and setting it later starts no load.
 */
#include "Classes/Preview/PreviewAboutView.h"

#include "Classes/Preview/PreviewLook.h"
#include "Platform/Foundation/Url.h"
#include "Platform/UIKit/NavigationController.h"

void PreviewAboutView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    PreviewLook::addBackdrop(s);
    // Weak, because the bar keeps the closure and the screen keeps the bar.
    std::weak_ptr<PreviewAboutView> weak = std::static_pointer_cast<PreviewAboutView>(shared_from_this());
    PreviewLook::addTopBar(s, "关于Lumora助手", [weak] {
        if (auto me = weak.lock()) me->backBtn();
    });
    // Over the bar's shadow.
    webView_ = ui::WebView::create({0, 44, w, h - 44});
    s->addSubview(webView_);
    // A text that makes no URL loads nothing.
    if (!ns::Url::parse(aboutUrl_).scheme.empty()) webView_->loadRequest(aboutUrl_);
}

void PreviewAboutView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}
