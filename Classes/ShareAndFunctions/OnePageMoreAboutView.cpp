/*
 * Shows one web page under a title given by the caller. viewDidLoad reads topTitle_ and url_ once,
 * so setting either later does not change a screen that is already built. clearWebViewBackground
 * is static and keeps no state, which lets OnePageAppRecommandView use it too.
 */
#include "Classes/ShareAndFunctions/OnePageMoreAboutView.h"

#include "Classes/ShareAndFunctions/TitledTopBar.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/WebView.h"

void OnePageMoreAboutView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    const double W = content->bounds().width(), H = content->bounds().height();
    content->setBackgroundColor(ui::Color::whiteColor());

    auto top = TitledTopBar::create(W, "sys_more_topbg.png", topTitle_, {60, 4, 200, 36});
    std::weak_ptr<OnePageMoreAboutView> weak =
        std::static_pointer_cast<OnePageMoreAboutView>(shared_from_this());
    top.addButton({7, 7, 50, 30}, "sys_more_back.png", [weak] {
        if (auto self = weak.lock()) self->goBack();
    });
    titleLabel_ = top.title;
    content->addSubview(top.bar);

    myWebView_ = ui::WebView::create({0, 44, W, H - 44});
    content->addSubview(myWebView_);
    myWebView_->loadRequest(url_);
    clearWebViewBackground(*myWebView_);
}

void OnePageMoreAboutView::goBack() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

// A clear colour lets the background through only if the view is not opaque, hence both calls. The
// loop then hides image views that are direct children of a scroll view in the web view; deeper
// ones stay visible.
void OnePageMoreAboutView::clearWebViewBackground(ui::WebView& webView) {
    webView.setBackgroundColor(ui::Color::clear());
    webView.setOpaque(false);
    for (const auto& sub : webView.subviews()) {
        if (!std::dynamic_pointer_cast<ui::ScrollView>(sub)) continue;
        for (const auto& shadow : sub->subviews())
            if (std::dynamic_pointer_cast<ui::ImageView>(shadow)) shadow->setHidden(true);
    }
}
