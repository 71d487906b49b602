#include "Classes/Member/MemberLook.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace MemberLook {

TopBar addTopBar(const std::shared_ptr<ui::View>& sView) {
    const double width = sView->bounds().width();
    TopBar top;
    top.bar = BaseTopView::create(BaseTopView::frameIn(width));
    top.bar->setUserInteractionEnabled(true);
    const std::string& colour = AppState::shared().mcNavBgColor;
    if (!colour.empty()) {
        top.bar->setBackgroundColor(PublicMethod::getColor(colour, 1));
    } else {
        top.bar->setContentMode(ui::ContentMode::ScaleToFill);
        top.bar->setImage(ui::Image::imageNamed("buy_topmenubg.png"));
    }
    top.strip = ui::View::create({0, 20, width, 44});
    top.strip->setBackgroundColor(ui::Color::clear());
    top.bar->addSubview(top.strip);
    sView->addSubview(top.bar);
    return top;
}

std::shared_ptr<ui::Label> addTitle(const TopBar& top, const std::string& title, bool bold, bool fitted) {
    auto label = ui::Label::create({60, 0, 200, 44});
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(bold ? ui::Font::boldSystemFont(18) : ui::Font::systemFont(18));
    label->setTextColor(ui::Color::whiteColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(title);
    if (fitted) {
        label->sizeToFit();
        label->setCenter({top.strip->bounds().width() / 2, 22});
    }
    top.strip->addSubview(label);
    return label;
}

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action) {
    button->addTarget([action = std::move(action)](ui::Control&) { action(); },
                      ui::ControlEventTouchUpInside);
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

std::shared_ptr<ui::View> addFormFrame(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                       const std::string& leftPicture, std::function<void()> left,
                                       const std::string& rightPicture, std::function<void()> right) {
    const ui::Rect b = sView->bounds();
    sView->setBackgroundColor(ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0));
    auto body = makeLine({0, 44, b.width(), b.height()}, ui::Color::clear());
    sView->addSubview(body);
    TopBar top = addTopBar(sView);
    addTitle(top, title, true, false);
    addBarButton(top, kLeftButton, leftPicture, std::move(left));
    addBarButton(top, kRightButton, rightPicture, std::move(right));
    return body;
}

ui::Color dividerColor() {
    return ui::Color::rgba(245 / 255.0, 245 / 255.0, 245 / 255.0);
}

std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& sView) {
    auto busy = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    const ui::Rect b = sView->bounds();
    busy->setFrame({b.width() / 2 - 10, b.height() / 2 - 10, 20, 20});
    busy->setHidesWhenStopped(true);
    sView->addSubview(busy);
    return busy;
}

void startBusy(const std::shared_ptr<ui::View>& sView,
               const std::shared_ptr<ui::ActivityIndicatorView>& busy) {
    sView->bringSubviewToFront(busy);
    busy->startAnimating();
}

std::shared_ptr<ui::TextField> makeField(ui::Rect frame, const std::string& placeholder,
                                         ui::KeyboardType keyboard, ui::ReturnKeyType returnKey,
                                         bool secure) {
    auto field = ui::TextField::create(frame);
    field->setPlaceholder(placeholder);
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setBackgroundColor(ui::Color::clear());
    field->setFont(ui::Font::systemFont(14));
    field->setKeyboardType(keyboard);
    field->setReturnKeyType(returnKey);
    field->setSecureTextEntry(secure);
    return field;
}

std::shared_ptr<ui::View> makePanel(ui::Rect frame) {
    auto panel = ui::View::create(frame);
    panel->setBackgroundColor(ui::Color::whiteColor());
    panel->layer().cornerRadius = 5;
    panel->setClipsToBounds(true);
    return panel;
}

std::shared_ptr<ui::View> makeLine(ui::Rect frame, const ui::Color& color) {
    auto line = ui::View::create(frame);
    line->setBackgroundColor(color);
    return line;
}

std::shared_ptr<ui::ImageView> makePicture(ui::Rect frame, const std::string& picture) {
    auto view = ui::ImageView::create(frame);
    view->setContentMode(ui::ContentMode::ScaleAspectFit);
    view->setImage(ui::Image::imageNamed(picture));
    return view;
}

void setPictureFromURL(const std::shared_ptr<ui::Button>& button, const std::string& url) {
    std::weak_ptr<ui::Button> weak = button;
    net::WebImage::setImageWithURL(
        button, url, ui::ControlStateNormal, nullptr, [weak](std::shared_ptr<const ui::Image> picture) {
            auto target = weak.lock();
            if (target && picture)
                target->setImage(PublicMethod::imageWithImage(*picture, target->bounds().size));
        });
}

std::shared_ptr<ui::TableViewCell> spacerCell(double height) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "spacer");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->contentView()->addSubview(
        makeLine({0, 0, ui::Screen::main().bounds().width(), height}, PublicMethod::getColor("f0efed", 1)));
    return cell;
}

ListRow listRow(const std::string& picture, const std::string& title, bool arrow) {
    const double width = ui::Screen::main().bounds().width();
    ListRow row;
    row.cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "row");
    row.cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    row.cell->setBackgroundColor(ui::Color::clear());
    auto content = row.cell->contentView();
    row.panel = makeLine({0, 0, width, 44}, ui::Color::whiteColor());
    content->addSubview(row.panel);
    if (!picture.empty()) content->addSubview(makePicture({15, 7, 30, 30}, picture));
    row.title = ui::Label::create({60, 12, 170, 20});
    row.title->setBackgroundColor(ui::Color::clear());
    row.title->setFont(ui::Font::systemFont(14));
    row.title->setTextColor(PublicMethod::getColor("000000", 1));
    row.title->setText(title);
    content->addSubview(row.title);
    if (arrow) {
        row.arrow = makePicture({width - 23, 14, 8, 13}, "icon_55");
        content->addSubview(row.arrow);
    }
    return row;
}

void addHairline(const ListRow& row, double x, double y, const ui::Color& color) {
    const double width = ui::Screen::main().bounds().width();
    row.cell->contentView()->addSubview(makeLine({x, y, width - x, 0.5}, color));
}

void toastTop(const std::string& text) {
    iToast::showText(text, iToast::Top, 1000);
}

void toastCentre(const std::string& text) {
    iToast::showText(text, iToast::Center, 1000);
}

}  // namespace MemberLook
