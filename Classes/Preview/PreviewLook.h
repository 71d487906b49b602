#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/ScreenLook.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationBar.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/View.h"

// The look that the preview screens share, built into a screen's sView.
namespace PreviewLook {

// Values and secondary texts: red 42, green 94, blue 114.
ui::Color valueColor();

// sView black behind "sys_pre_bg.jpg" at (0, -20, w, h + 20).
void addBackdrop(const std::shared_ptr<ui::View>& sView);

// Where a bar's title stands: between buttons on both sides, or beside the back button only.
inline const ui::Rect kBarTitle{60, 20, 200, 44};
inline const ui::Rect kWideBarTitle{44, 20, 232, 44};

// A label on a clear background.
std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                     const ui::Color& color,
                                     ui::TextAlignment alignment = ui::TextAlignment::Left);
// An image view showing the named picture.
std::shared_ptr<ui::ImageView> makePicture(const ui::Rect& frame, const std::string& name);
// A button showing the named picture that calls `action` when tapped.
std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, const std::string& picture,
                                       std::function<void()> action);

// What a top bar is built from: the bar "sys_pre_topbg.png" at (0, y, width, 64) taking touches, its
// shadow below it, the thin line along its foot, and the centred white bold 20-point title.
std::shared_ptr<ui::ImageView> makeTopBar(double width, double y = -20);
void addTopShadow(const std::shared_ptr<ui::ImageView>& bar);
void addTopLine(const std::shared_ptr<ui::ImageView>& bar);
void addTopTitle(const std::shared_ptr<ui::ImageView>& bar, const std::string& title,
                 const ui::Rect& frame = kBarTitle);

// The usual top bar at the top of sView: bar, shadow, the back button at the left, which calls
// `back`, and the title.
std::shared_ptr<ui::ImageView> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                         std::function<void()> back, const ui::Rect& titleFrame = kBarTitle);

// A plain list with a clear background and no separators, on its data source and delegate.
std::shared_ptr<ui::TableView> makeList(const ui::Rect& frame,
                                        std::weak_ptr<ui::TableViewDataSource> dataSource,
                                        std::weak_ptr<ui::TableViewDelegate> delegate);
// The frame of a list screen: the backdrop, such a list from under the bar to sView's foot, and the
// usual top bar over it.
struct ListScreen {
    std::shared_ptr<ui::TableView> list;
    std::shared_ptr<ui::ImageView> bar;
};
ListScreen addListScreen(const std::shared_ptr<ui::View>& sView, const std::string& title,
                         std::function<void()> back, std::weak_ptr<ui::TableViewDataSource> dataSource,
                         std::weak_ptr<ui::TableViewDelegate> delegate);
// A row of a list of cards: no selection look, a clear ground, and neither the cell nor its content
// clipping the card's shadow.
std::shared_ptr<ui::TableViewCell> makeCardCell(const std::string& identifier);

// The search bar over a list: the bar picture behind it, white tint (light blue before system 7.x),
// the placeholder and its delegate.
std::shared_ptr<ui::SearchBar> makeSearchBar(const ui::Rect& frame, const std::string& placeholder,
                                             std::weak_ptr<ui::SearchBarDelegate> delegate);
// The hidden 260 x 150 picture centred in `area` that says a list is empty.
std::shared_ptr<ui::ImageView> makeEmptyPicture(const ui::Rect& area, const std::string& name);

// The picker panel's bar black and translucent, its buttons' titles white when `whiteTitles`.
void darkenPickerBar(ui::NavigationBar& bar, bool whiteTitles);

// The dim shade over a list while its search bar is in use, at (0, 88) to sView's foot, hidden at
// first; a tap on it calls `tap`.
std::shared_ptr<ui::View> addSearchShade(const std::shared_ptr<ui::View>& sView, std::function<void()> tap);

// The white 20 x 20 activity indicator centred in sView (hidden while stopped).
std::shared_ptr<ui::ActivityIndicatorView> addIndicator(const std::shared_ptr<ui::View>& sView);

// A centred toast of 1000 ms ("网络连接失败！" and results), or at the top (empty input fields);
// shown from the main thread, whatever thread asks.
using ScreenLook::toastCentre;
using ScreenLook::toastTop;

}  // namespace PreviewLook
