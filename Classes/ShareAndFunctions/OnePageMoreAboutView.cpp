#include "Classes/ShareAndFunctions/OnePageMoreAboutView.h"

#include "Classes/ShareFunction/BaseTopView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/WebView.h"

void OnePageMoreAboutView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    const double W = content->bounds().width(), H = content->bounds().height();
    content->setBackgroundColor(ui::Color::whiteColor());

    webView_ = ui::WebView::create({0, 44, W, H - 44});
    webView_->setScalesPageToFit(true);
    content->addSubview(webView_);

    auto top = BaseTopView::create(BaseTopView::frameIn(W));
    top->setUserInteractionEnabled(true);
    top->setContentMode(ui::ContentMode::ScaleAspectFill);
    top->setImage(ui::Image::imageNamed("sys_more_topbg.png"));
    content->addSubview(top);

    auto back = ui::Button::buttonWithType(ui::ButtonType::Custom);
    back->setFrame({7, 27, 48, 30});
    back->setImage(ui::Image::imageNamed("sys_more_back.png"));
    std::weak_ptr<OnePageMoreAboutView> weak =
        std::static_pointer_cast<OnePageMoreAboutView>(shared_from_this());
    back->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->backBtn();
        },
        ui::ControlEventTouchUpInside);
    top->addSubview(back);

    titleLabel_ = ui::Label::create({60, 20, W - 120, 44});
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setTextColor(ui::Color::whiteColor());
    titleLabel_->setFont(ui::Font::boldSystemFont(20));
    titleLabel_->setText(topTitle_);
    top->addSubview(titleLabel_);

    if (!url_.empty()) webView_->loadRequest(url_);
}

void OnePageMoreAboutView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}
