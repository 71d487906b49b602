#include "Classes/Products/ProductLook.h"

#include <filesystem>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace ProductLook {

ui::Color color(const std::string& hex, double alpha) {
    return PublicMethod::getColor(hex, alpha);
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

std::shared_ptr<ui::View> line(ui::Rect frame, const ui::Color& color) {
    auto view = ui::View::create(frame);
    view->setBackgroundColor(color);
    return view;
}

double textWidth(const std::string& text, const ui::Font& font) {
    return ui::TextMeasurer::current().measure(text, font, {1e6, 1e6}, ui::LineBreakMode::Clip).width;
}

double textHeight(const std::string& text, const ui::Font& font, double width) {
    return ui::TextMeasurer::current().measure(text, font, {width, 1e6}, ui::LineBreakMode::WordWrap).height;
}

void fit(const std::shared_ptr<ui::Label>& label) {
    const ui::Point origin = label->frame().origin;
    label->sizeToFit();
    ui::Rect frame = label->frame();
    frame.origin = origin;
    label->setFrame(frame);
}

std::shared_ptr<const ui::Image> resourcePicture(const std::string& name) {
    const std::string& dir = AppState::shared().clientResourcesDir;
    if (name.empty() || dir.empty()) return nullptr;
    return ui::Image::imageWithContentsOfFile(std::filesystem::path(dir) / name);
}

void applyStyle(const std::shared_ptr<ui::ImageView>& view, long long type, const std::string& colour,
                double alphaPercent, const std::string& picture) {
    view->setImage(nullptr);
    view->setBackgroundColor(ui::Color::clear());
    if (type == 1) {
        view->setBackgroundColor(color(colour, alphaPercent / 100));
    } else if (type == 2) {
        if (auto image = resourcePicture(picture)) view->setImage(image);
    }
}

std::shared_ptr<const ui::Image> badgePicture(int code) {
    switch (code) {
        case 1:
            return ui::Image::imageNamed("p_new");
        case 2:
            return ui::Image::imageNamed("p_hot");
        case 3:
            return ui::Image::imageNamed("p_rec");
        default:
            return nullptr;
    }
}

void setPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                const std::string& placeholder) {
    net::WebImage::setImageWithURL(view, url,
                                   placeholder.empty() ? nullptr : ui::Image::imageNamed(placeholder));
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
        button->titleLabel()->setFont(ui::Font::systemFont(13));
    }
    onTap(button, std::move(action));
    strip->addSubview(button);
    return button;
}

bool isPastEnd(const ui::ScrollView& scrollView, double distance) {
    const double visible = scrollView.bounds().height(), content = scrollView.contentSize().height;
    return visible <= content && visible + scrollView.contentOffset().y - content >= distance;
}

void animateBottomInset(const std::shared_ptr<ui::TableView>& table, double inset) {
    ui::View::animate(0.2, [table, inset] { table->setContentInset({0, 0, inset, 0}); });
}

std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view) {
    auto busy = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    busy->setFrame({0, 0, 20, 20});
    busy->setCenter({view->bounds().width() / 2, view->bounds().height() / 2});
    busy->setHidesWhenStopped(true);
    view->addSubview(busy);
    return busy;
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

}  // namespace ProductLook
