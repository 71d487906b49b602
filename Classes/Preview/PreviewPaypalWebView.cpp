/*
 * Shows one web page inside the app, with a spinner over it while it loads. viewDidLoad builds the
 * bar, page, spinner and two corner buttons from values set beforehand, then the web view reports
 * back through the delegate methods. Those callbacks stop the spinner, and a finished load also
 * decides whether the go-back button can be pressed.
 */
#include "Classes/Preview/PreviewPaypalWebView.h"

#include "Classes/Preview/PreviewLook.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

std::shared_ptr<ui::Button> pageButton(const ui::Rect& frame, const std::string& picture,
                                       std::function<void()> act) {
    auto button = ui::Button::buttonWithType();
    button->setFrame(frame);
    button->setBackgroundColor(ui::Color::clear());
    button->setImage(ui::Image::imageNamed(picture));
    button->addTarget([act = std::move(act)](ui::Control&) { act(); }, ui::ControlEventTouchUpInside);
    return button;
}

}  // namespace

void PreviewPaypalWebView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    // shared_from_this needs the screen to be owned by a shared_ptr already. The button closures
    // take the weak pointer, as the screen holds the buttons and a strong capture would keep both
    // alive.
    auto me = std::static_pointer_cast<PreviewPaypalWebView>(shared_from_this());
    std::weak_ptr<PreviewPaypalWebView> weak = me;
    PreviewLook::addBackdrop(s);
    auto bar = PreviewLook::addTopBar(
        s, isExpress_ ? "物流信息" : "支付",
        [weak] {
            if (auto me = weak.lock()) me->backBtn();
        },
        PreviewLook::kWideBarTitle);
    for (const auto& v : bar->subviews())
        if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) titleLabel_ = label;

    webView_ = ui::WebView::create({0, 44, w, h - 44});
    // Set before loadRequest so that the load's outcome has a delegate to go to.
    webView_->setDelegate(me);
    s->addSubview(webView_);
    webView_->loadRequest(urlStr_);

    dicView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    dicView_->setFrame({0, 0, 20, 20});
    dicView_->setCenter({w / 2, h / 2});
    dicView_->setHidesWhenStopped(true);
    s->addSubview(dicView_);
    dicView_->startAnimating();

    gobackBtn_ = pageButton({0, h - 35, 35, 35}, "buy_pay_goback.png", [weak] {
        if (auto me = weak.lock()) me->gobackBtn();
    });
    // A fresh page has no history; webViewDidFinishLoad enables the button once canGoBack() says
    // so.
    gobackBtn_->setEnabled(false);
    s->addSubview(gobackBtn_);
    refreshBtn_ = pageButton({w - 35, h - 35, 35, 35}, "buy_pay_refresh.png", [weak] {
        if (auto me = weak.lock()) me->refreshBtn();
    });
    s->addSubview(refreshBtn_);
    // Hidden rather than left out, so webViewDidFinishLoad can use gobackBtn_ without a null check
    // on logistics pages too.
    gobackBtn_->setHidden(isExpress_);
    refreshBtn_->setHidden(isExpress_);
}

void PreviewPaypalWebView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

void PreviewPaypalWebView::gobackBtn() {
    webView_->goBack();
}

void PreviewPaypalWebView::refreshBtn() {
    webView_->reload();
}

void PreviewPaypalWebView::webViewDidFinishLoad(ui::WebView& webView) {
    dicView_->stopAnimating();
    gobackBtn_->setEnabled(webView.canGoBack());
}

void PreviewPaypalWebView::didFailLoadWithError(ui::WebView&, const ui::Error&) {
    dicView_->stopAnimating();
}
