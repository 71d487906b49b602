/*
 * Builds a bar whose background is a colour from AppState or a named picture, under a clear band
 * that holds the title and buttons. create adds the bar to no parent, so the caller places it, and
 * addButton needs the band that create made. Title and button frames are in the band's
 * coordinates, 20 points below the bar's top.
 */
#include "Classes/ShareAndFunctions/TitledTopBar.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"

TitledTopBar TitledTopBar::create(double contentWidth, const std::string& barPicture,
                                  const std::string& title, ui::Rect titleFrame) {
    TitledTopBar top;
    top.bar = BaseTopView::create(BaseTopView::frameIn(contentWidth));
    top.bar->setUserInteractionEnabled(true);
    const std::string& colour = AppState::shared().mcNavBgColor;
    // The text "(null)" counts as no colour, just like an empty one.
    if (!colour.empty() && colour != "(null)") {
        top.bar->setBackgroundColor(ColorHTML16::getColor(colour, 1));
    } else {
        top.bar->setContentMode(ui::ContentMode::ScaleAspectFill);
        // A picture scaled to fill can be larger than the bar; clipping keeps the excess off the
        // screen below.
        top.bar->setClipsToBounds(true);
        top.bar->setImage(ui::Image::imageNamed(barPicture));
    }
    top.band = ui::View::create({0, 20, contentWidth, 44});
    top.band->setBackgroundColor(ui::Color::clear());
    top.bar->addSubview(top.band);

    top.title = ui::Label::create(titleFrame);
    top.title->setFont(ui::Font::boldSystemFont(18));
    top.title->setTextColor(ui::Color::whiteColor());
    top.title->setTextAlignment(ui::TextAlignment::Center);
    top.title->setBackgroundColor(ui::Color::clear());
    top.title->setText(title);
    top.band->addSubview(top.title);
    return top;
}

std::shared_ptr<ui::Button> TitledTopBar::addButton(ui::Rect frame, const std::string& picture,
                                                    std::function<void()> action) const {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setImage(ui::Image::imageNamed(picture));
    // The action is called unchecked, so it must not be empty.
    button->addTarget([action = std::move(action)](ui::Control&) { action(); },
                      ui::ControlEventTouchUpInside);
    band->addSubview(button);
    return button;
}
