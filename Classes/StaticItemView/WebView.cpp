/*
 * Shows a web page with a loading indicator and an optional button bar. create constructs the view
 * and then runs build, which makes the web view, adds the bar if the record asks for it and loads
 * the normalized address. After that the view works through callbacks: load events drive the
 * indicator and the back and forward buttons, scroll events slide the bar, and the alert's answer
 * decides whether the page opens in the browser. Without the bar, barView_ and the buttons stay
 * empty, so the callbacks test them before use.
 */
#include "Classes/StaticItemView/WebView.h"

#include <cctype>

#include "Classes/ShareFunction/iToast.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Classes/StaticItemView/MapProView.h"
#include "Classes/StaticItemView/PicTextView.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ScrollView.h"

std::shared_ptr<WebView> WebView::create(ui::Rect frame, std::shared_ptr<WebViewInfo> info) {
    auto view = std::make_shared<WebView>(frame, std::move(info));
    // build calls shared_from_this, which throws until a shared_ptr owns the object, so it can't
    // run in the constructor.
    view->build();
    return view;
}

WebView::WebView(ui::Rect frame, std::shared_ptr<WebViewInfo> info)
    : ui::View(frame), info_(std::move(info)) {}

std::string WebView::normalizedAddress(const std::string& url) {
    // A scheme: a letter, then letters, digits, '+', '-' or '.', then "://".
    size_t i = 0;
    // The cast to unsigned char matters because the cctype functions are undefined for negative
    // values, which bytes of non-ASCII text can be.
    if (!url.empty() && std::isalpha(static_cast<unsigned char>(url[0]))) {
        i = 1;
        while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' ||
                                  url[i] == '-' || url[i] == '.'))
            ++i;
        if (url.compare(i, 3, "://") == 0) return url;
    }
    return "http://" + url;
}

bool WebView::barHides(double y, double previousY, double contentHeight, double viewHeight) {
    if (contentHeight <= viewHeight) return false;
    // With content 1000 and view 400 the largest offset is 600. Going from 50 to 100 hides the bar
    // and from 150 to 100 shows it. Springing back from 620 to 600 keeps it hidden through the
    // second test, and moving from -20 to -10 above the top keeps it visible because y must be
    // positive.
    return (y >= previousY && y > 0) || y >= contentHeight - viewHeight;
}

void WebView::build() {
    WebViewInfo& r = *info_;
    double w = frame().width(), h = frame().height();
    auto self = std::static_pointer_cast<WebView>(shared_from_this());
    // Clipping is what makes the bar disappear: hidden, it sits just below the bottom edge of this
    // view.
    setClipsToBounds(true);
    offsetY_ = 0;
    ComponentStyle::applyItemBackground(*this, r.bgType, r.bgColor, r.bgPic, r.bgAlpha);

    myWeb_ = ui::WebView::create({0, 0, w, h});
    myWeb_->setDelegate(std::shared_ptr<ui::WebViewDelegate>(self, static_cast<ui::WebViewDelegate*>(this)));
    myWeb_->setBackgroundColor(ui::Color::clear());
    myWeb_->setOpaque(false);
    PicTextView::hideEdgeShadows(*myWeb_);
    myWeb_->setScalesPageToFit(ns::textBoolValue(r.gesture));
    addSubview(myWeb_);

    dicView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    dicView_->setFrame({(w - 20) / 2, (h - 20) / 2, 20, 20});
    dicView_->setHidesWhenStopped(true);
    addSubview(dicView_);

    // Added after the web view and the indicator, so the bar lies above them.
    if (r.showNavFlag == 1) buildBar();

    // Written back to the shared record, because browserBtn and the alert handler later open
    // info_->url and need the scheme too.
    r.url = normalizedAddress(r.url);
    myWeb_->loadRequest(r.url);
    webViewScrollDelegate(*myWeb_);
}

void WebView::buildBar() {
    const WebViewInfo& r = *info_;
    double w = frame().width(), h = frame().height();
    // The button actions are stored in subviews of this view, so they hold it weakly to avoid a
    // reference cycle.
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    barView_ = ui::View::create({0, h - kBarHeight, w, kBarHeight});
    barView_->setBackgroundColor(ui::Color::clear());
    addSubview(barView_);

    auto back = ui::ImageView::create({0, 0, w, kBarHeight});
    ComponentStyle::apply(*back, r.navBgType, r.navBgColor, r.navBgPic, r.navBgAlpha);
    barView_->addSubview(back);

    // Makes one bar button and binds it to a member function; a missing picture leaves the button
    // in place with its action working.
    auto button = [&](ui::Rect frame, const std::string& pic, void (WebView::*action)()) {
        auto b = ui::Button::buttonWithType(ui::ButtonType::Custom);
        b->setFrame(frame);
        if (auto image = ComponentStyle::resourcePicture(pic)) b->setBackgroundImage(image);
        b->addTarget(
            [weak, action](ui::Control&) {
                if (auto view = weak.lock()) ((*view).*action)();
            },
            ui::ControlEventTouchUpInside);
        barView_->addSubview(b);
        return b;
    };
    preButton_ = button({18, 15, 15, 18}, r.prePagePic, &WebView::goPre);
    nextButton_ = button({18 + 15 + 49, 15, 15, 18}, r.nextPagePic, &WebView::goNext);
    // Measured from the right edge, with the browser button centred: for a width of 320 they start
    // at x = 276 and x = 142.
    reloadButton_ = button({w - 44, 11, 20, 25}, r.refPagePic, &WebView::goRelod);
    browserButton_ = button({(w - 36) / 2, (kBarHeight - 36) / 2, 36, 36}, {}, &WebView::browserBtn);
    if (auto image = ui::Image::imageNamed("sys_btn_browser.png")) browserButton_->setImage(image);
}

void WebView::goPre() {
    myWeb_->goBack();
}

void WebView::goNext() {
    myWeb_->goForward();
}

void WebView::goRelod() {
    myWeb_->reload();
}

void WebView::browserBtn() {
    // The address is opened in didDismissWithButtonIndex, after the reader confirms; an address
    // the system can't open raises no question.
    if (!ui::Application::shared().canOpenURL(info_->url)) return;
    auto alert = ui::AlertView::create(
        "即将跳出当前页面，确定？", "",
        std::shared_ptr<ui::AlertViewDelegate>(shared_from_this(), static_cast<ui::AlertViewDelegate*>(this)),
        "取消", {"确定"});
    alert->setTag(kBrowserAlertTag);
    alert->show();
}

void WebView::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    // Index 1 is the confirm button, following cancel at 0; the tag ties the answer to the alert
    // from browserBtn.
    if (alert.tag() != kBrowserAlertTag || index != 1) return;
    if (ui::Application::shared().openURL(info_->url)) return;
    auto toast = iToast::makeToast("打开地址失败!");
    toast->setToastPosition(iToast::Center);
    toast->setToastDuration(1000);
    toast->show();
}

void WebView::webViewScrollDelegate(ui::WebView& webView) {
    auto self = std::shared_ptr<ui::ScrollViewDelegate>(shared_from_this(),
                                                        static_cast<ui::ScrollViewDelegate*>(this));
    // Looks through the direct subviews for scroll views and makes this view their delegate;
    // scrollViewDidScroll depends on it.
    for (const auto& sub : webView.subviews())
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(sub)) scroll->setDelegate(self);
}

void WebView::viewAnimation(ui::View& view, ui::Point center) {
    ui::View::animate(0.2, 0, ui::AnimationOptionCurveEaseInOut, [&view, center] { view.setCenter(center); });
}

void WebView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    double y = scrollView.contentOffset().y;
    if (barView_) {
        double w = frame().width(), h = frame().height();
        bool hide = barHides(y, offsetY_, scrollView.contentSize().height, scrollView.frame().height());
        // The centre moves by one bar height: in a view 400 high it is 376 when shown and 424 when
        // hidden, which puts the bar at 400 to 448.
        viewAnimation(*barView_, {w / 2, hide ? h + kBarHeight / 2 : h - kBarHeight / 2});
    }
    // Stored after the decision, since barHides compares the new offset with the previous one.
    offsetY_ = y;
}

void WebView::webViewDidStartLoad(ui::WebView&) {
    dicView_->startAnimating();
}

void WebView::webViewDidFinishLoad(ui::WebView& webView) {
    // History changes as pages load, so the two buttons are brought up to date at the end of each
    // successful load.
    if (preButton_) preButton_->setEnabled(webView.canGoBack());
    if (nextButton_) nextButton_->setEnabled(webView.canGoForward());
    dicView_->stopAnimating();
}

void WebView::didFailLoadWithError(ui::WebView&, const ui::Error& error) {
    // A failed load must also stop the indicator, as webViewDidFinishLoad is where it stops
    // otherwise.
    dicView_->stopAnimating();
    MapProView::toastLoadError(error);
}
