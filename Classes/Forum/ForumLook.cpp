/*
 * Gives the forum screens their common bars, labels, lines, taps and toasts, mostly as thin
 * settings over ScreenLook and PublicMethod. addTopBar() comes first on a screen that has bar
 * buttons, because addBarButton() places them in the strip of the TopBar it returns. The label
 * helpers split the work: makeLabel() sets the font and colour, and the fit functions then set the
 * text and measure it.
 */
#include "Classes/Forum/ForumLook.h"

#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

namespace ForumLook {

ui::Color colour(const std::string& hex, double alpha) {
    return ScreenLook::color(hex, alpha);
}

TopBar addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& colourHex,
                 const std::string& title, std::function<void()> back, bool fixedTitleWidth) {
    const double width = sView->bounds().width();
    const ScreenLook::TopBar plain = ScreenLook::addPlainBar(sView);
    // The title is still null here and is filled in below.
    TopBar top{plain.bar, plain.strip, nullptr};
    top.bar->setContentMode(ui::ContentMode::ScaleAspectFill);
    top.bar->setBackgroundColor(colour(colourHex));

    ScreenLook::addBarButton(top.strip, {10, 7, 30, 30}, "btn_back.png", {}, 0, std::move(back));

    top.title = ui::Label::create();
    top.title->setBackgroundColor(ui::Color::clear());
    top.title->setFont(ui::Font::boldSystemFont(18));
    top.title->setTextColor(ui::Color::whiteColor());
    top.title->setTextAlignment(ui::TextAlignment::Center);
    top.title->setShadowColor(colour("000000", 0.3));
    top.title->setShadowOffset({0, -0.5});
    top.title->setText(title);
    if (fixedTitleWidth) {
        // On a view 320 wide the title spans 60 to 260, however long its text is.
        top.title->setFrame({(width - 200) / 2, 0, 200, 44});
    } else {
        // The size must be settled before centring, since a later change of size would move the
        // middle. The font and text are set above because the size depends on them. 22 is half the
        // strip's 44 points.
        top.title->sizeToFit();
        top.title->setCenter({width / 2, 22});
    }
    top.strip->addSubview(top.title);
    return top;
}

std::shared_ptr<ui::Button> addBarButton(const TopBar& top, ui::Rect frame, const std::string& picture,
                                         std::function<void()> action) {
    return ScreenLook::addBarButton(top.strip, frame, picture, {}, 14, std::move(action));
}

void addShadowStrip(const std::shared_ptr<ui::View>& sView) {
    // Starts at 44, where the bar, 64 points high from -20, ends.
    auto shadow = ui::ImageView::create(ui::Rect{0, 44, sView->bounds().width(), 3});
    shadow->setContentMode(ui::ContentMode::ScaleToFill);
    if (auto image = ui::Image::imageNamed("bg_pb_bottom_down_shadow.png")) shadow->setImage(image);
    sView->addSubview(shadow);
}

std::shared_ptr<ui::Label> makeLabel(double size, const std::string& colourHex, bool bold) {
    auto label = ui::Label::create();
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(bold ? ui::Font::boldSystemFont(size) : ui::Font::systemFont(size));
    label->setTextColor(colour(colourHex));
    return label;
}

void fitLabel(const std::shared_ptr<ui::Label>& label, const std::string& text, ui::Point origin) {
    label->setText(text);
    label->sizeToFit();
    // Keeps the size just measured and moves the label to the origin.
    label->setFrame({origin.x, origin.y, label->frame().width(), label->frame().height()});
}

void fitMultiline(const std::shared_ptr<ui::Label>& label, const std::string& text, ui::Rect frame) {
    // Zero means no limit on the number of lines in UIKit.
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::CharWrap);
    label->setText(text);
    // Measured with the label's current font, so set the font before this call; a later change
    // leaves the old height. The height passed in `frame` is ignored, and an empty text gets
    // height 0 so that it takes no room.
    const ui::Size size = PublicMethod::getContentSize(frame.width(), text, label->font());
    label->setFrame({frame.origin.x, frame.origin.y, frame.width(), text.empty() ? 0 : size.height});
}

void styleRichText(InklineLabel& label, double fontSize) {
    label.setBackgroundColor(ui::Color::clear());
    label.setTextColor(colour("313233"));
    label.setFont(ui::Font::systemFont(fontSize));
    label.lineSpacing = 8;
    label.setUserInteractionEnabled(true);
}

std::shared_ptr<ui::View> makeLine(ui::Rect frame, const std::string& colourHex, double alpha) {
    return ScreenLook::line(frame, colour(colourHex, alpha));
}

void onTap(const std::shared_ptr<ui::View>& view, std::function<void()> action) {
    view->setUserInteractionEnabled(true);
    // Adds a recognizer and removes none, so an earlier action stays attached. The view keeps the
    // action through the recognizer; an action that holds the view strongly would keep it alive.
    view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [action = std::move(action)](ui::GestureRecognizer&) { action(); }));
}

void toast(bool success, const std::string& message) {
    // A failure stays up for 1500 ms against 1000 for a success, leaving more time to read it.
    PublicMethod::popToastView(success ? kSuccess : kFailure, message, success ? kSuccessMs : kFailureMs);
}

std::string localTimeNow() {
    // The fields have fixed widths and run from year to second, so comparing two such strings as
    // text also orders them by their clock time.
    return ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(ns::Date::now());
}

}  // namespace ForumLook
