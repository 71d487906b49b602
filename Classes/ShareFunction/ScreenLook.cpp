/*
 * Builds the pieces that module screens share, from labels and pictures to top bars, the busy
 * indicator and toasts. The bar builders stack: addPlainBar makes the bar and its strip, addTopBar
 * gives it a ground, and the overload with a text adds the title; buttons then go on the strip,
 * not on the bar. Builders given a parent add their view to it, while label, line and picture
 * leave that to the caller. The bar's width and the indicator's centre are taken from the parent's
 * bounds once, so the parent needs its final size first.
 */
#include "Classes/ShareFunction/ScreenLook.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace ScreenLook {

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

std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, const ui::Color& color,
                                 const std::string& text, ui::TextAlignment alignment) {
    // The variable cannot be called label here, because that name would hide the function being
    // called.
    auto shown = label(frame, font, color, alignment);
    shown->setText(text);
    return shown;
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

double textWidth(const std::string& text, const ui::Font& font) {
    // The huge bounds and Clip keep the text from being wrapped or cut, so the result is its
    // natural width.
    return ui::TextMeasurer::current().measure(text, font, {1e6, 1e6}, ui::LineBreakMode::Clip).width;
}

double textHeight(const std::string& text, const ui::Font& font, double width) {
    // Only the width constrains the text; the height bound is far beyond real content, so the full
    // wrapped height comes back.
    return ui::TextMeasurer::current().measure(text, font, {width, 1e6}, ui::LineBreakMode::WordWrap).height;
}

void fit(const std::shared_ptr<ui::Label>& label) {
    // Read before sizeToFit and put back afterwards, so that only the size can change, whatever
    // sizeToFit does to the position.
    const ui::Point origin = label->frame().origin;
    label->sizeToFit();
    ui::Rect frame = label->frame();
    frame.origin = origin;
    label->setFrame(frame);
}

void setPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                const std::string& placeholder) {
    net::WebImage::setImageWithURL(view, url,
                                   placeholder.empty() ? nullptr : ui::Image::imageNamed(placeholder));
}

TopBar addPlainBar(const std::shared_ptr<ui::View>& sView) {
    const double width = sView->bounds().width();
    TopBar top;
    top.bar = BaseTopView::create(BaseTopView::frameIn(width));
    // A view that takes no touches also withholds them from its subviews, so the buttons on the
    // strip depend on this.
    top.bar->setUserInteractionEnabled(true);
    // The bar starts at -20 in the content view, so y 20 inside it puts the strip at 0 to 44
    // there.
    top.strip = ui::View::create({0, 20, width, 44});
    top.strip->setBackgroundColor(ui::Color::clear());
    top.bar->addSubview(top.strip);
    sView->addSubview(top.bar);
    return top;
}

TopBar addTopBar(const std::shared_ptr<ui::View>& sView, ui::ContentMode pictureMode) {
    TopBar top = addPlainBar(sView);
    const std::string& colour = AppState::shared().mcNavBgColor;
    if (!colour.empty()) {
        top.bar->setBackgroundColor(color(colour));
    } else {
        // The content mode matters only for the picture; with a module colour set, pictureMode has
        // no effect.
        top.bar->setContentMode(pictureMode);
        top.bar->setImage(ui::Image::imageNamed("buy_topmenubg.png"));
    }
    return top;
}

std::shared_ptr<ui::View> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title) {
    TopBar top = addTopBar(sView);
    // The title spans x 60 to 260: it starts after kBackButton, which ends at 50, and stops where
    // kRightButton begins.
    addTitle(top, {60, 0, 200, 44}, title, true);
    return top.strip;
}

std::shared_ptr<ui::Label> addTitle(const TopBar& top, ui::Rect frame, const std::string& title, bool bold) {
    auto title18 = label(frame, bold ? ui::Font::boldSystemFont(18) : ui::Font::systemFont(18),
                         ui::Color::whiteColor(), ui::TextAlignment::Center);
    title18->setText(title);
    top.strip->addSubview(title18);
    return title18;
}

std::shared_ptr<ui::Button> addBarButton(const std::shared_ptr<ui::View>& strip, ui::Rect frame,
                                         const std::string& picture, const std::string& title,
                                         double fontSize, std::function<void()> action) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(ui::Color::clear());
    button->setContentMode(ui::ContentMode::Center);
    if (!picture.empty()) {
        // When the picture is not found the button simply has no image; it is still added and
        // still reacts to taps.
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

std::shared_ptr<ui::Button> addBarButton(const TopBar& top, ui::Rect frame, const std::string& picture,
                                         std::function<void()> action) {
    // The empty title skips the whole title branch, so the font size 0 is never used.
    return addBarButton(top.strip, frame, picture, {}, 0, std::move(action));
}

std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view) {
    auto busy = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    busy->setFrame({0, 0, 20, 20});
    // Set after the frame, which would otherwise move the indicator back to the corner. In a 320 x
    // 400 view the centre is (160, 200).
    busy->setCenter({view->bounds().width() / 2, view->bounds().height() / 2});
    busy->setHidesWhenStopped(true);
    view->addSubview(busy);
    return busy;
}

void startBusy(const std::shared_ptr<ui::ActivityIndicatorView>& busy) {
    // An indicator that has been taken out of its view has no parent to reorder and is just
    // started.
    if (auto parent = busy->superview()) parent->bringSubviewToFront(busy);
    busy->startAnimating();
}

void toastTop(const std::string& text) {
    iToast::showText(text, iToast::Top, 1000);
}

void toastCentre(const std::string& text) {
    iToast::showText(text, iToast::Center, 1000);
}

void toastBottom(const std::string& text) {
    iToast::showText(text, iToast::Bottom, 1000);
}

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action) {
    // The button's target owns the action, so an action that holds the button's screen strongly
    // can keep both alive; call() in the header captures weakly for this reason. The action must
    // hold a function, as it is invoked without a check.
    button->addTarget([action = std::move(action)](ui::Control&) { action(); },
                      ui::ControlEventTouchUpInside);
}

}  // namespace ScreenLook
