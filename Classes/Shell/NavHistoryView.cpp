/*
 * Builds a navigation bar in two steps: loadView creates the views with default frames and hooks
 * up the buttons, then viewDidLoad restyles them from topNavigationInfo_. That info is read once,
 * so it has to be set before the view loads. Its fields are texts, with numbers parsed and
 * pictures looked up in the client's resource directory. Both end buttons pass through
 * styleButton, with their fields packed in the same order.
 */
#include "Classes/Shell/NavHistoryView.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/Shell/GetMostColor.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/ShownText.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Screen.h"

namespace {
double numberOf(const std::string& text) {
    return ns::Value(text).doubleValue();
}
}  // namespace

std::shared_ptr<NavHistoryView> NavHistoryView::create() {
    return std::make_shared<NavHistoryView>();
}

// Gives null when the name leads to no path, so callers test the result and otherwise keep the
// look they had.
std::shared_ptr<ui::Image> NavHistoryView::picture(const std::string& name) const {
    auto path = ConfigValue::resourcePath(AppState::shared().clientResourcesDir, shownText(name));
    return path ? ui::Image::imageWithContentsOfFile(*path) : nullptr;
}

// The bar's own layout: a 64-point view, the background below the status strip, the title in the
// middle of the background and a 50 x 30 button at each end.
void NavHistoryView::loadView() {
    double w = ui::Screen::main().bounds().width();
    auto root = ui::View::create({0, 0, w, 64});
    navImageView_ = ui::ImageView::create({0, 20, w, 44});
    navImageView_->setUserInteractionEnabled(true);
    root->addSubview(navImageView_);
    // The 60 points left free on each side keep the title clear of the buttons, which end 55
    // points in. The label joins the background in viewDidLoad.
    navTitle_ = ui::Label::create({60, 7, w - 120, 30});
    navTitle_->setTextAlignment(ui::TextAlignment::Center);
    navTitle_->setBackgroundColor(ui::Color::clear());
    navBackBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    navBackBtn_->setFrame({5, 27, 50, 30});
    root->addSubview(navBackBtn_);
    rightBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    rightBtn_->setFrame({w - 55, 27, 50, 30});
    root->addSubview(rightBtn_);

    // shared_from_this needs an object already owned by a shared_ptr, which create() provides. The
    // weak copy keeps the button handlers from holding the bar alive.
    std::weak_ptr<NavHistoryView> weak = std::static_pointer_cast<NavHistoryView>(shared_from_this());
    navBackBtn_->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->backBtn(sender);
        },
        ui::ControlEventTouchUpInside);
    rightBtn_->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->touchRightBtn(sender);
        },
        ui::ControlEventTouchUpInside);
    setView(root);
}

void NavHistoryView::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    appDelegate_ = &LumoraAppDelegate::shared();
    // Default info stands in when none was set, so the dereference below is valid.
    if (!topNavigationInfo_) topNavigationInfo_ = std::make_shared<TopNavigationInfo>();
    const TopNavigationInfo& info = *topNavigationInfo_;
    double w = ui::Screen::main().bounds().width();
    double h = numberOf(info.h);
    // The configured height leaves out the 20-point status strip: "50" gives 70, and zero gives
    // the standard 64.
    pageHeight_ = h != 0 ? h + 20 : 64;
    auto bar = view();

    statusStrip_ = ui::View::create({0, 0, w, 20});
    bar->addSubview(statusStrip_);

    // Type "0" is clear, "1" a colour and "2" a picture; another value leaves both views as they
    // were created.
    if (info.bgType == "0") {
        navImageView_->setBackgroundColor(ui::Color::clear());
        statusStrip_->setBackgroundColor(ui::Color::clear());
    } else if (info.bgType == "1") {
        double alpha = numberOf(info.bgAlpha) / 100;
        // The setting is a percentage, so "80" gives 0.8. A negative one counts as opaque: "-1"
        // becomes -0.01 and then 1.0.
        if (alpha < 0) alpha = 1.0;
        ui::Color colour = ColorHTML16::getColor(info.bgColor, alpha);
        navImageView_->setBackgroundColor(colour);
        statusStrip_->setBackgroundColor(colour);
    } else if (info.bgType == "2") {
        if (auto image = picture(info.bgPic)) {
            navImageView_->setImage(image);
            // The picture covers only the part below the strip, so the strip takes a main colour
            // of the picture to blend with it. If no colour is found it stays as it was.
            auto colours = GetMostColor::mainColoursInImage(*image, 1).colours;
            if (!colours.empty()) statusStrip_->setBackgroundColor(colours.front());
        }
    }

    // Moved up by 20, the bar has its strip above the parent's top edge and its background
    // starting at the parent's 0; a height of 64 spans -20 to 44.
    bar->setFrame({0, -20, w, pageHeight_});
    navImageView_->setFrame({0, 20, w, pageHeight_ - 20});

    navTitle_->setTextColor(ColorHTML16::getColor(info.text1Color, 1.0));
    int titleSize = ns::Value(info.text1Size).intValue();
    navTitle_->setFont(info.text1Blod == "1" ? ui::Font::boldSystemFont(titleSize)
                                             : ui::Font::systemFont(titleSize));
    navTitle_->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    navTitle_->setText(shownText(pageName()));
    navImageView_->addSubview(navTitle_);
    // The title lies inside the background, so half the height needs no offset. The buttons lie in
    // the bar itself and add 20: with h 44 the centres are 22 and 42.
    navTitle_->setCenter({navTitle_->center().x, h * 0.5});

    styleButton(*navBackBtn_,
                {info.leftBtnType, info.leftBtnText, info.leftBtnTextColor, info.leftBtnTextBold,
                 info.leftBtnTextSize, info.leftBtnPic},
                h);
    styleButton(*rightBtn_,
                {info.rightBtnType, info.rightBtnText, info.rightBtnTextColor, info.rightBtnTextBold,
                 info.rightBtnTextSize, info.rightBtnPic},
                h);
    bar->setBackgroundColor(ui::Color::clear());
}

void NavHistoryView::styleButton(ui::Button& button, const ButtonStyle& style, double barHeight) {
    if (style.type == "0") {
        button.setHidden(true);
    } else {
        // Only the vertical centre moves; the horizontal place from loadView stays.
        button.setCenter({button.center().x, barHeight * 0.5 + 20});
    }
    std::string text = shownText(style.text);
    // The literal text "null" is treated as no title.
    if (!text.empty() && text != "null") {
        button.setTitle(text);
        button.titleLabel()->setTextAlignment(ui::TextAlignment::Center);
        if (!style.textColor.empty()) button.setTitleColor(ColorHTML16::getColor(style.textColor, 1.0));
        double size = numberOf(style.textSize);
        button.titleLabel()->setFont(style.textBold == "1" ? ui::Font::boldSystemFont(size)
                                                           : ui::Font::systemFont(size));
    }
    if (!shownText(style.pic).empty()) {
        // The picture comes after the text and replaces it. The title is cleared only once the
        // image has loaded, so a picture that cannot be found leaves the text on the button.
        if (auto image = picture(style.pic)) {
            button.setImage(image);
            button.setBackgroundColor(ui::Color::clear());
            button.setTitle("");
            button.imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        }
    }
}
