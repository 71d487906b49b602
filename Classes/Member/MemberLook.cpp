/*
 * Assembles the bars, frames, fields and table rows that the member screens build on. addListFrame
 * and addFormFrame combine the top bar, title and buttons with a table or an empty body, which
 * they return for the screen to fill. The row helpers create a fresh cell at each call and hand
 * back its parts, so a screen can move or restyle them afterwards. Positions are fixed points,
 * with 44 for the bar, and widths come from the parent view or the main screen.
 */
#include "Classes/Member/MemberLook.h"

#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace MemberLook {

TopBar addTopBar(const std::shared_ptr<ui::View>& sView) {
    return ScreenLook::addTopBar(sView, ui::ContentMode::ScaleToFill);
}

std::shared_ptr<ui::Label> addTitle(const TopBar& top, const std::string& title, bool bold, bool fitted) {
    auto label = ScreenLook::addTitle(top, {60, 0, 200, 44}, title, bold);
    // sizeToFit changes the label's size, so the centre is set again afterwards: on a 320-point
    // strip that is (160, 22), 22 being half of the bar's 44.
    if (fitted) {
        label->sizeToFit();
        label->setCenter({top.strip->bounds().width() / 2, 22});
    }
    return label;
}

// The table gets its data source and delegate as weak pointers, because the screen that owns the
// table usually plays both parts and strong ones would form a cycle. Something else must therefore
// keep that screen alive.
std::shared_ptr<ui::TableView> addListFrame(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                            std::function<void()> back,
                                            std::weak_ptr<ui::TableViewDataSource> dataSource,
                                            std::weak_ptr<ui::TableViewDelegate> delegate) {
    // Frames are worked out once from the bounds at this moment, so the view needs its size before
    // the call. A height of 480 gives a table of 436.
    const ui::Rect b = sView->bounds();
    sView->setBackgroundColor(PublicMethod::getColor("f0efed", 1));
    TopBar top = addTopBar(sView);
    addTitle(top, title, true, false);
    addBarButton(top, kBackButton, "buy_btn_back.png", std::move(back));
    auto table = ui::TableView::create({0, 44, b.width(), b.height() - 44}, ui::TableViewStyle::Plain);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(ui::Color::clear());
    table->setDataSource(std::move(dataSource));
    table->setDelegate(std::move(delegate));
    sView->addSubview(table);
    return table;
}

// The body's y 0 is y 44 of the screen. It is as tall as the whole view, so in a view of 480 it
// reaches to 524, and content placed below 436 in the body lies past the foot. It is added before
// the bar, which is therefore drawn above it.
std::shared_ptr<ui::View> addFormFrame(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                       const std::string& leftPicture, std::function<void()> left,
                                       const std::string& rightPicture, std::function<void()> right) {
    const ui::Rect b = sView->bounds();
    sView->setBackgroundColor(ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0));
    auto body = makeLine({0, 44, b.width(), b.height()}, ui::Color::clear());
    sView->addSubview(body);
    TopBar top = addTopBar(sView);
    addTitle(top, title, true, false);
    addBarButton(top, kBackButton, leftPicture, std::move(left));
    addBarButton(top, kRightButton, rightPicture, std::move(right));
    return body;
}

ui::Color dividerColor() {
    return ui::Color::rgba(245 / 255.0, 245 / 255.0, 245 / 255.0);
}

// No delegate is set here; a screen that handles the return key has to set its own.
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
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    return field;
}

std::shared_ptr<ui::View> makePanel(ui::Rect frame) {
    auto panel = ui::View::create(frame);
    panel->setBackgroundColor(ui::Color::whiteColor());
    panel->layer().cornerRadius = 5;
    // Without clipping, subviews that reach into the corners would be drawn over the rounding.
    panel->setClipsToBounds(true);
    return panel;
}

std::shared_ptr<ui::View> makeLine(ui::Rect frame, const ui::Color& color) {
    return ScreenLook::line(frame, color);
}

std::shared_ptr<ui::ImageView> makePicture(ui::Rect frame, const std::string& picture) {
    auto view = ui::ImageView::create(frame);
    // Keeps the proportions: a 60 x 30 picture in a 30 x 30 frame is drawn 30 x 15.
    view->setContentMode(ui::ContentMode::ScaleAspectFit);
    view->setImage(ui::Image::imageNamed(picture));
    return view;
}

void setPictureFromURL(const std::shared_ptr<ui::Button>& button, const std::string& url) {
    // The picture may arrive after the button is gone, so the callback holds it weakly and then
    // does nothing. A failed load leaves the button as it is. The size is read on arrival, so a
    // button resized in the meantime gets a picture that fits.
    std::weak_ptr<ui::Button> weak = button;
    net::WebImage::setImageWithURL(
        button, url, ui::ControlStateNormal, nullptr, [weak](std::shared_ptr<const ui::Image> picture) {
            auto target = weak.lock();
            if (target && picture)
                target->setImage(PublicMethod::imageWithImage(*picture, target->bounds().size));
        });
}

// The height must equal the one the table's delegate returns for this row, or the strip won't fill
// it exactly.
std::shared_ptr<ui::TableViewCell> spacerCell(double height) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "spacer");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->contentView()->addSubview(
        makeLine({0, 0, ui::Screen::main().bounds().width(), height}, PublicMethod::getColor("f0efed", 1)));
    return cell;
}

// The panel goes in first so that the picture and title lie above it. They are siblings in the
// content view, not children of the panel, so resizing the panel for a taller row leaves them in
// place and the caller has to move them. The arrow member stays null when no arrow is asked for.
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
        // The 8-point arrow ends 15 points from the edge: on a 320-point screen it runs from 297
        // to 305.
        row.arrow = makePicture({width - 23, 14, 8, 13}, "icon_55");
        content->addSubview(row.arrow);
    }
    return row;
}

void addHairline(const ListRow& row, double x, double y, const ui::Color& color) {
    const double width = ui::Screen::main().bounds().width();
    row.cell->contentView()->addSubview(makeLine({x, y, width - x, 0.5}, color));
}

}  // namespace MemberLook
