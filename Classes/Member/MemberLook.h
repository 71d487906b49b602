#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/ScreenLook.h"
#include "Platform/UIKit/TableViewCell.h"
#include "Platform/UIKit/TextField.h"

// The look that the member screens share, built into a screen's content view.
namespace MemberLook {

using ScreenLook::addBarButton;
using ScreenLook::addBusyIndicator;
using ScreenLook::call;
using ScreenLook::kBackButton;
using ScreenLook::kRightButton;
using ScreenLook::onTap;
using ScreenLook::startBusy;
using ScreenLook::toastCentre;
using ScreenLook::toastTop;
using ScreenLook::TopBar;

// The member top bar: the module bar with its picture, when there is no bar colour, stretched to the
// bar.
TopBar addTopBar(const std::shared_ptr<ui::View>& sView);
// The white 18-point title: bold, 200 points wide at x 60; or sized to fit and centred on the strip.
std::shared_ptr<ui::Label> addTitle(const TopBar& top, const std::string& title, bool bold, bool fitted);

// The frame of the member list screens: a ground of f0efed, the top bar with its bold title and the
// back button "buy_btn_back.png", and under the bar, to the foot of the screen, the plain table it
// returns, without separators on a clear ground.
std::shared_ptr<ui::TableView> addListFrame(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                            std::function<void()> back,
                                            std::weak_ptr<ui::TableViewDataSource> dataSource,
                                            std::weak_ptr<ui::TableViewDelegate> delegate);
// The frame of the plain form screens (recovery, registration): a ground of RGB 244, 244, 243, the
// top bar with its bold title and two buttons, and under the bar the clear body view it returns.
std::shared_ptr<ui::View> addFormFrame(const std::shared_ptr<ui::View>& sView, const std::string& title,
                                       const std::string& leftPicture, std::function<void()> left,
                                       const std::string& rightPicture, std::function<void()> right);
// The divider of a form panel, RGB 245, 245, 245.
ui::Color dividerColor();

// A borderless field on a clear ground in the 14-point system font, with a clear button while editing.
std::shared_ptr<ui::TextField> makeField(ui::Rect frame, const std::string& placeholder,
                                         ui::KeyboardType keyboard, ui::ReturnKeyType returnKey, bool secure);
// A panel of white with round corners (radius 5) that clips its content.
std::shared_ptr<ui::View> makePanel(ui::Rect frame);
// A view of one colour.
std::shared_ptr<ui::View> makeLine(ui::Rect frame, const ui::Color& color);
// An image view showing the named picture whole.
std::shared_ptr<ui::ImageView> makePicture(ui::Rect frame, const std::string& picture);

// The picture at the address on the button (normal state), drawn to the button's size.
void setPictureFromURL(const std::shared_ptr<ui::Button>& button, const std::string& url);

// The member list rows: a spacer row of colour f0efed, and a content row of 44 points with a white
// panel across the screen, a 30 x 30 picture at (15, 7) shown whole, the 14-point black title at
// (60, 12), 170 x 20, and, for a row that opens something, the arrow "icon_55" at (width - 23, 14).
std::shared_ptr<ui::TableViewCell> spacerCell(double height);
struct ListRow {
    std::shared_ptr<ui::TableViewCell> cell;
    std::shared_ptr<ui::View> panel;
    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::ImageView> arrow;
};
ListRow listRow(const std::string& picture, const std::string& title, bool arrow);
// A hairline of 0.5 point from x to the right edge of the screen at y, in the colour given.
void addHairline(const ListRow& row, double x, double y, const ui::Color& color);

}  // namespace MemberLook
