#include "Classes/News/NewsLook.h"

#include <cstdio>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/UIKit/Image.h"

namespace NewsLook {

TopBar addTopBar(const std::shared_ptr<ui::View>& sView) {
    const double width = sView->bounds().width();
    TopBar top;
    top.bar = BaseTopView::create(BaseTopView::frameIn(width));
    top.bar->setUserInteractionEnabled(true);
    const std::string& colour = AppState::shared().mcNavBgColor;
    if (!colour.empty()) {
        top.bar->setBackgroundColor(PublicMethod::getColor(colour, 1));
    } else {
        top.bar->setContentMode(ui::ContentMode::ScaleAspectFill);
        top.bar->setImage(ui::Image::imageNamed("buy_topmenubg.png"));
    }
    top.strip = ui::View::create({0, 20, width, 44});
    top.strip->setBackgroundColor(ui::Color::clear());
    top.bar->addSubview(top.strip);
    sView->addSubview(top.bar);
    return top;
}

std::shared_ptr<ui::Label> addTitle(const TopBar& top, ui::Rect frame, const std::string& title, bool bold) {
    auto label = makeLabel(frame, bold ? ui::Font::boldSystemFont(18) : ui::Font::systemFont(18),
                           ui::Color::whiteColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(title);
    top.strip->addSubview(label);
    return label;
}

std::shared_ptr<ui::Button> addBarButton(const TopBar& top, ui::Rect frame, const std::string& picture,
                                         std::function<void()> action) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(ui::Color::clear());
    button->setContentMode(ui::ContentMode::Center);
    if (auto image = ui::Image::imageNamed(picture)) button->setImage(image);
    onTap(button, std::move(action));
    top.strip->addSubview(button);
    return button;
}

std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view,
                                                            double size) {
    auto busy = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    busy->setFrame(
        {view->bounds().width() / 2 - size / 2, view->bounds().height() / 2 - size / 2, size, size});
    busy->setHidesWhenStopped(true);
    view->addSubview(busy);
    return busy;
}

void startBusy(const std::shared_ptr<ui::ActivityIndicatorView>& busy) {
    if (auto parent = busy->superview()) parent->bringSubviewToFront(busy);
    busy->startAnimating();
}

std::shared_ptr<ui::Label> makeLabel(ui::Rect frame, const ui::Font& font, const ui::Color& colour) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(font);
    label->setTextColor(colour);
    return label;
}

ui::Color hex(const std::string& text) {
    return PublicMethod::getColor(text, 1);
}

std::shared_ptr<ui::ImageView> makePicture(ui::Rect frame, const std::string& picture) {
    auto view = ui::ImageView::create(frame);
    view->setImage(ui::Image::imageNamed(picture));
    return view;
}

void toastTop(const std::string& text) {
    iToast::showText(text, iToast::Top, 1000);
}

void toastCentre(const std::string& text) {
    iToast::showText(text, iToast::Center, 1000);
}

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action) {
    button->addTarget([action = std::move(action)](ui::Control&) { action(); },
                      ui::ControlEventTouchUpInside);
}

double textHeight(const std::string& text) {
    return PublicMethod::getContentSize(230, text, ui::Font::systemFont(14)).height;
}

std::string textHeightText(const std::string& text) {
    const double height = textHeight(text);
    if (height <= 20) return "20";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", height);
    return buffer;
}

}  // namespace NewsLook
