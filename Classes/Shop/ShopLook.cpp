#include "Classes/Shop/ShopLook.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BaseTopView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace ShopLook {

ui::Color color(const std::string& hex, double alpha) {
    return PublicMethod::getColor(hex, alpha);
}

ui::Color groundColor() {
    return ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0);
}

std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, const ui::Color& color,
                                 ui::TextAlignment alignment) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

std::shared_ptr<ui::View> line(ui::Rect frame, const std::string& hex) {
    auto view = ui::View::create(frame);
    view->setBackgroundColor(color(hex));
    return view;
}

double textHeight(const std::string& text, const ui::Font& font, double width) {
    return ui::TextMeasurer::current().measure(text, font, {width, 1e6}, ui::LineBreakMode::WordWrap).height;
}

double textWidth(const std::string& text, const ui::Font& font) {
    return ui::TextMeasurer::current().measure(text, font, {1e6, 1e6}, ui::LineBreakMode::Clip).width;
}

void fit(const std::shared_ptr<ui::Label>& label) {
    const ui::Point origin = label->frame().origin;
    label->sizeToFit();
    ui::Rect frame = label->frame();
    frame.origin = origin;
    label->setFrame(frame);
}

void setPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url) {
    net::WebImage::setImageWithURL(view, url, ui::Image::imageNamed("defPic"));
}

std::shared_ptr<ui::View> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title) {
    const double width = sView->bounds().width();
    auto bar = BaseTopView::create(BaseTopView::frameIn(width));
    bar->setUserInteractionEnabled(true);
    const std::string& colour = AppState::shared().mcNavBgColor;
    if (!colour.empty()) {
        bar->setBackgroundColor(color(colour, 1));
    } else {
        bar->setContentMode(ui::ContentMode::ScaleAspectFill);
        bar->setImage(ui::Image::imageNamed("buy_topmenubg.png"));
    }
    auto strip = ui::View::create({0, 20, width, 44});
    strip->setBackgroundColor(ui::Color::clear());
    bar->addSubview(strip);
    auto titleLabel = label({60, 0, 200, 44}, ui::Font::boldSystemFont(18), ui::Color::whiteColor(),
                            ui::TextAlignment::Center);
    titleLabel->setText(title);
    strip->addSubview(titleLabel);
    sView->addSubview(bar);
    return strip;
}

std::shared_ptr<ui::Button> addBarButton(const std::shared_ptr<ui::View>& strip, ui::Rect frame,
                                         const std::string& picture, const std::string& title,
                                         std::function<void()> action) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(ui::Color::clear());
    button->setContentMode(ui::ContentMode::Center);
    if (!picture.empty()) {
        if (auto image = ui::Image::imageNamed(picture)) button->setImage(image);
    }
    if (!title.empty()) {
        button->setTitle(title);
        button->setTitleColor(ui::Color::whiteColor());
        button->titleLabel()->setFont(ui::Font::systemFont(14));
    }
    onTap(button, std::move(action));
    strip->addSubview(button);
    return button;
}

std::shared_ptr<ui::Button> pictureButton(ui::Rect frame, const std::string& picture,
                                          std::function<void()> action) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    if (auto image = ui::Image::imageNamed(picture)) button->setImage(image);
    onTap(button, std::move(action));
    return button;
}

std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view) {
    auto busy = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    busy->setFrame({0, 0, 20, 20});
    busy->setCenter({view->bounds().width() / 2, view->bounds().height() / 2});
    busy->setHidesWhenStopped(true);
    view->addSubview(busy);
    return busy;
}

void toast(const std::string& text) {
    iToast::showText(text, iToast::Center, 1000);
}

void toastBottom(const std::string& text) {
    iToast::showText(text, iToast::Bottom, 1000);
}

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action) {
    button->addTarget([action = std::move(action)](ui::Control&) { action(); },
                      ui::ControlEventTouchUpInside);
}

std::string money(long long cents) {
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    return text;
}

long long cents(const ns::Value& amount) {
    ns::Decimal d;
    if (amount.isNumber()) {
        d = amount.number();
    } else if (!amount.isString() || !ns::Decimal::parse(amount.string(), d)) {
        // A text with junk after its number ("12.5元") is read as far as it is a number.
        const std::string text = amount.isString() ? amount.string() : std::string();
        size_t end = 0;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                     text[end] == '.' || (end == 0 && text[end] == '-')))
            ++end;
        if (!ns::Decimal::parse(text.substr(0, end), d)) return 0;
    }
    // digits x 10^exponent, in cents: shift by exponent + 2.
    const std::string& digits = d.digits();
    const int shift = d.exponent() + 2;
    long long value = 0;
    const int whole = static_cast<int>(digits.size()) + shift;
    for (int i = 0; i < whole && i < 18; ++i)
        value = value * 10 + (i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] - '0' : 0);
    if (whole >= 0 && whole < static_cast<int>(digits.size()) && digits[static_cast<size_t>(whole)] >= '5')
        ++value;
    return d.negative() ? -value : value;
}

}  // namespace ShopLook
