/*
 * Builds the small views that the address screens are put together from and wires up their taps. A
 * screen calls addTopBar first: it puts the bar on the screen's view and hands back a clear strip
 * inside the bar, which addBarButton then takes as the parent of its buttons. The label, line and
 * picture builders return views without a parent, so the caller must add them, while the bar,
 * button and busy indicator builders attach what they make.
 */
#include "Classes/Shop/AddressLook.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BaseTopView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace AddressLook {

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

std::shared_ptr<ui::ImageView> picture(ui::Rect frame, const std::string& name) {
    auto view = ui::ImageView::create(frame);
    view->setImage(ui::Image::imageNamed(name));
    return view;
}

double textHeight(const std::string& text, const ui::Font& font, double width) {
    // The height limit of 1e6 is far beyond what a text needs, so the width alone decides where
    // words wrap and the result is the full wrapped height.
    return ui::TextMeasurer::current().measure(text, font, {width, 1e6}, ui::LineBreakMode::WordWrap).height;
}

std::shared_ptr<ui::View> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title) {
    const double width = sView->bounds().width();
    auto bar = BaseTopView::create(BaseTopView::frameIn(width));
    // A view that takes no touches passes none to its subviews, so the buttons placed in the strip
    // depend on this.
    bar->setUserInteractionEnabled(true);
    // A configured colour wins over the picture; the picture is used when the setting is empty.
    const std::string& colour = AppState::shared().mcNavBgColor;
    if (!colour.empty()) {
        bar->setBackgroundColor(color(colour, 1));
    } else {
        bar->setContentMode(ui::ContentMode::ScaleAspectFill);
        bar->setImage(ui::Image::imageNamed("buy_topmenubg.png"));
    }
    // The strip leaves the top 20 points of the bar free, so frames given to addBarButton count
    // from y 20 of the bar, not from its top.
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
                                         double fontSize, std::function<void()> action) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(ui::Color::clear());
    button->setContentMode(ui::ContentMode::Center);
    if (!picture.empty()) {
        // When no image of that name is found the button simply goes without one; it is still
        // added and still takes taps.
        if (auto image = ui::Image::imageNamed(picture)) button->setImage(image);
    }
    if (!title.empty()) {
        button->setTitle(title);
        button->setTitleColor(ui::Color::whiteColor());
        button->titleLabel()->setFont(ui::Font::systemFont(fontSize));
    }
    onTap(button, std::move(action));
    strip->addSubview(button);
    return button;
}

std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view) {
    auto busy = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    busy->setFrame({0, 0, 20, 20});
    // The centre is worked out from the view's bounds at this moment, so the view needs its final
    // size before the call. The indicator is not started here.
    busy->setCenter({view->bounds().width() / 2, view->bounds().height() / 2});
    busy->setHidesWhenStopped(true);
    view->addSubview(busy);
    return busy;
}

void toastTop(const std::string& text) {
    iToast::showText(text, iToast::Top, 1000);
}

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action) {
    // The action is called without a check, so it must not be empty: calling an empty
    // std::function throws.
    button->addTarget([action = std::move(action)](ui::Control&) { action(); },
                      ui::ControlEventTouchUpInside);
}

}  // namespace AddressLook
