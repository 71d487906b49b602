/*
 * Loads the address from info_ into a web view under a 44-point bar whose button dismisses the
 * screen.
 */
#include "Classes/ShareAndFunctions/FunVideoController.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareAndFunctions/TitledTopBar.h"
#include "Platform/UIKit/WebView.h"

std::string FunVideoController::pageAddress(const std::string& url) {
    return ConfigValue::webAddress(url);
}

void FunVideoController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    const double W = content->bounds().width(), H = content->bounds().height();

    webView_ = ui::WebView::create({0, 44, W, H - 44});
    content->addSubview(webView_);
    // With a null info_ nothing is loaded, but the bar is still built below, so the screen can be
    // closed.
    if (info_) webView_->loadRequest(pageAddress(info_->url));

    auto top = TitledTopBar::create(W, "sys_more_topbg.png", "视频播放", {60, 4, 200, 36});
    // shared_from_this needs a shared_ptr owner, so the screen must be held by one before its view
    // loads.
    std::weak_ptr<FunVideoController> weak = std::static_pointer_cast<FunVideoController>(shared_from_this());
    top.addButton({7, 7, 48, 30}, "sys_more_close.png", [weak] {
        if (auto self = weak.lock()) self->backBtn();
    });
    content->addSubview(top.bar);
}

void FunVideoController::backBtn() {
    dismissViewController(true);
}
