#include "Classes/Preview/PreviewLook.h"

#include "Classes/ShareFunction/iToast.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"

namespace PreviewLook {

namespace {
void toast(const std::string& text, int32_t position) {
    ns::RunLoop::main().post([text, position] {
        auto t = iToast::makeToast(text);
        t->setToastPosition(position);
        t->setToastDuration(1000);
        t->show();
    });
}
}  // namespace

ui::Color valueColor() {
    return ui::Color::rgba(42 / 255.0, 94 / 255.0, 114 / 255.0);
}

void addBackdrop(const std::shared_ptr<ui::View>& sView) {
    const ui::Rect b = sView->bounds();
    sView->setBackgroundColor(ui::Color::blackColor());
    auto backdrop = ui::ImageView::create({0, -20, b.width(), b.height() + 20});
    backdrop->setImage(ui::Image::imageNamed("sys_pre_bg.jpg"));
    sView->addSubview(backdrop);
}

std::shared_ptr<ui::ImageView> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                         std::function<void()> back) {
    const double w = sView->bounds().width();
    auto bar = ui::ImageView::create({0, -20, w, 64});
    bar->setImage(ui::Image::imageNamed("sys_pre_topbg.png"));
    bar->setUserInteractionEnabled(true);
    auto shadow = ui::ImageView::create({0, 64, w, 10});
    shadow->setImage(ui::Image::imageNamed("sys_pre_topshadow.png"));
    bar->addSubview(shadow);
    auto backButton = ui::Button::buttonWithType();
    backButton->setFrame({0, 20, 45, 45});
    backButton->setImage(ui::Image::imageNamed("sys_pre_back.png"));
    backButton->addTarget([back = std::move(back)](ui::Control&) { back(); }, ui::ControlEventTouchUpInside);
    bar->addSubview(backButton);
    auto label = ui::Label::create({60, 20, 200, 44});
    label->setBackgroundColor(ui::Color::clear());
    label->setText(title);
    label->setFont(ui::Font::boldSystemFont(20));
    label->setTextColor(ui::Color::whiteColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    bar->addSubview(label);
    sView->addSubview(bar);
    return bar;
}

std::shared_ptr<ui::ActivityIndicatorView> addIndicator(const std::shared_ptr<ui::View>& sView) {
    auto indicator = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    const ui::Rect b = sView->bounds();
    indicator->setFrame({0, 0, 20, 20});
    indicator->setCenter({b.width() / 2, b.height() / 2});
    indicator->setHidesWhenStopped(true);
    sView->addSubview(indicator);
    return indicator;
}

void toastCentre(const std::string& text) {
    toast(text, iToast::Center);
}

void toastTop(const std::string& text) {
    toast(text, iToast::Top);
}

}  // namespace PreviewLook
