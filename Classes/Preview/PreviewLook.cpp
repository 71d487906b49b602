/*
 * Builds the views that the preview screens have in common, from backdrop and top bar to lists,
 * search bar and activity indicator. Nothing is kept between calls: the add functions put their
 * views into the parent they are given, and the make functions return a view that the caller
 * places. A view added later lies over one added earlier, so the order of calls decides what
 * covers what. A screen therefore starts with the backdrop and adds its bar or shade after the
 * content they must cover; addListScreen does this for a whole list screen.
 */
#include "Classes/Preview/PreviewLook.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

namespace PreviewLook {

ui::Color valueColor() {
    return ui::Color::rgba(42 / 255.0, 94 / 255.0, 114 / 255.0);
}

void addBackdrop(const std::shared_ptr<ui::View>& sView) {
    const ui::Rect b = sView->bounds();
    sView->setBackgroundColor(ui::Color::blackColor());
    // Starts 20 points above the view and is 20 points taller, so its foot still meets the view's
    // foot: with a height of 460 it runs from -20 to 460.
    auto backdrop = ui::ImageView::create({0, -20, b.width(), b.height() + 20});
    backdrop->setImage(ui::Image::imageNamed("sys_pre_bg.jpg"));
    sView->addSubview(backdrop);
}

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                     const ui::Color& color, ui::TextAlignment alignment) {
    return ScreenLook::label(frame, font, color, text, alignment);
}

std::shared_ptr<ui::ImageView> makePicture(const ui::Rect& frame, const std::string& name) {
    auto view = ui::ImageView::create(frame);
    view->setImage(ui::Image::imageNamed(name));
    return view;
}

std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, const std::string& picture,
                                       std::function<void()> action) {
    auto button = ui::Button::buttonWithType();
    button->setFrame(frame);
    button->setImage(ui::Image::imageNamed(picture));
    // The button keeps the action for as long as it lives. An action that holds its screen
    // strongly would keep screen and button alive through each other, so screens capture a weak
    // pointer. An empty action is accepted and the tap does nothing.
    button->addTarget(
        [action = std::move(action)](ui::Control&) {
            if (action) action();
        },
        ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ui::ImageView> makeTopBar(double width, double y) {
    // At the default y of -20 the bar ends at 44 in its parent, and a child at y 20 stands on the
    // parent's top edge.
    auto bar = makePicture({0, y, width, 64}, "sys_pre_topbg.png");
    // Image views ignore touches by default, and the buttons placed in the bar would then get no
    // taps.
    bar->setUserInteractionEnabled(true);
    return bar;
}

void addTopShadow(const std::shared_ptr<ui::ImageView>& bar) {
    // Lies at 64, just outside the bar's own bounds, so it shows only while the bar does not clip
    // its subviews.
    bar->addSubview(makePicture({0, 64, bar->bounds().width(), 10}, "sys_pre_topshadow.png"));
}

void addTopLine(const std::shared_ptr<ui::ImageView>& bar) {
    bar->addSubview(makePicture({0, 63, bar->bounds().width(), 1}, "sys_pre_topline.png"));
}

void addTopTitle(const std::shared_ptr<ui::ImageView>& bar, const std::string& title, const ui::Rect& frame) {
    bar->addSubview(makeLabel(frame, title, ui::Font::boldSystemFont(20), ui::Color::whiteColor(),
                              ui::TextAlignment::Center));
}

std::shared_ptr<ui::ImageView> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                         std::function<void()> back, const ui::Rect& titleFrame) {
    auto bar = makeTopBar(sView->bounds().width());
    addTopShadow(bar);
    bar->addSubview(makeButton({0, 20, 45, 45}, "sys_pre_back.png", std::move(back)));
    addTopTitle(bar, title, titleFrame);
    // The bar goes in last and so covers whatever sView already holds at its top.
    sView->addSubview(bar);
    return bar;
}

std::shared_ptr<ui::TableView> makeList(const ui::Rect& frame,
                                        std::weak_ptr<ui::TableViewDataSource> dataSource,
                                        std::weak_ptr<ui::TableViewDelegate> delegate) {
    auto list = ui::TableView::create(frame, ui::TableViewStyle::Plain);
    list->setBackgroundColor(ui::Color::clear());
    list->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The list holds both only weakly; the caller must keep them alive for as long as the list is
    // to show rows.
    list->setDataSource(std::move(dataSource));
    list->setDelegate(std::move(delegate));
    return list;
}

ListScreen addListScreen(const std::shared_ptr<ui::View>& sView, const std::string& title,
                         std::function<void()> back, std::weak_ptr<ui::TableViewDataSource> dataSource,
                         std::weak_ptr<ui::TableViewDelegate> delegate) {
    const ui::Rect b = sView->bounds();
    addBackdrop(sView);
    ListScreen screen;
    // 44 is where the top bar ends (-20 + 64). For a view 460 high the list gets 416 points and
    // ends at the view's foot.
    screen.list = makeList({0, 44, b.width(), b.height() - 44}, std::move(dataSource), std::move(delegate));
    sView->addSubview(screen.list);
    // Added after the list, so rows scroll away under the bar and its shadow falls on the first 10
    // points of the list.
    screen.bar = addTopBar(sView, title, std::move(back));
    return screen;
}

std::shared_ptr<ui::TableViewCell> makeCardCell(const std::string& identifier) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->setClipsToBounds(false);
    cell->contentView()->setClipsToBounds(false);
    return cell;
}

std::shared_ptr<ui::SearchBar> makeSearchBar(const ui::Rect& frame, const std::string& placeholder,
                                             std::weak_ptr<ui::SearchBarDelegate> delegate) {
    auto bar = ui::SearchBar::create(frame);
    bar->setPlaceholder(placeholder);
    bar->setBackgroundImage(ui::Image::imageNamed("sys_pre_topbg.png"));
    bar->setTranslucent(true);
    bar->setBackgroundColor(ui::Color::clear());
    // The comparison is strict: "7.1" gives the white tint, while "7.0" is not above 7.0 and still
    // gets the light blue one.
    const bool newBar = ns::Value(ui::Device::current().systemVersion()).floatValue() > 7.0f;
    bar->setTintColor(newBar ? ui::Color::whiteColor()
                             : ui::Color::rgba(96 / 255.0, 213 / 255.0, 249 / 255.0));
    bar->setDelegate(std::move(delegate));
    return bar;
}

std::shared_ptr<ui::ImageView> makeEmptyPicture(const ui::Rect& area, const std::string& name) {
    // In an area of 320 x 416 the picture's origin is (30, 133). Only the area's size is used, not
    // its origin, so the result is meant for a parent whose coordinates start where the area does.
    auto picture = makePicture({(area.width() - 260) / 2, (area.height() - 150) / 2, 260, 150}, name);
    // The caller shows it once it knows that the list has no rows.
    picture->setHidden(true);
    return picture;
}

std::shared_ptr<ui::View> addSearchShade(const std::shared_ptr<ui::View>& sView, std::function<void()> tap) {
    const ui::Rect b = sView->bounds();
    // 88 is the top bar's foot at 44 plus a search bar of 44, so the search bar stays uncovered
    // and usable while the shade is up.
    auto shade = ui::View::create({0, 88, b.width(), b.height() - 88});
    shade->setBackgroundColor(ui::Color::rgba(30 / 255.0, 30 / 255.0, 30 / 255.0));
    shade->setAlpha(0.7);
    shade->setHidden(true);
    // `tap` is called without a check, so it must not be empty. The shade keeps it, and the same
    // rule on weak captures holds as for button actions.
    shade->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [tap = std::move(tap)](ui::GestureRecognizer&) { tap(); }));
    sView->addSubview(shade);
    return shade;
}

std::shared_ptr<ui::ActivityIndicatorView> addIndicator(const std::shared_ptr<ui::View>& sView) {
    auto indicator = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    const ui::Rect b = sView->bounds();
    indicator->setFrame({0, 0, 20, 20});
    // Set after the frame, which would otherwise put the indicator back at the top left corner.
    // The centre is worked out once from the present bounds.
    indicator->setCenter({b.width() / 2, b.height() / 2});
    indicator->setHidesWhenStopped(true);
    sView->addSubview(indicator);
    return indicator;
}

void darkenPickerBar(ui::NavigationBar& bar, bool whiteTitles) {
    bar.setBarTintColor(ui::Color::blackColor());
    bar.setTranslucent(true);
    if (!whiteTitles) return;
    // A bar may lack either button; a missing one is passed over.
    for (const auto& button : {bar.leftButton(), bar.rightButton()})
        if (button) button->setTitleColor(ui::Color::whiteColor());
}

}  // namespace PreviewLook
