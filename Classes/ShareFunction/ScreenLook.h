#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/BaseTopView.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"

// The look and the small steps that the module screens share; each module's own look adds to it.
namespace ScreenLook {

// A colour of hex text at an opacity.
ui::Color color(const std::string& hex, double alpha = 1);
// A label: clear ground, the font, the colour, one line, left-aligned unless said.
std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, const ui::Color& color,
                                 ui::TextAlignment alignment = ui::TextAlignment::Left);
// The same label showing a text.
std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, const ui::Color& color,
                                 const std::string& text,
                                 ui::TextAlignment alignment = ui::TextAlignment::Left);
// A view of one colour.
std::shared_ptr<ui::View> line(ui::Rect frame, const ui::Color& color);
// An image view showing the named picture of the application package, or none.
std::shared_ptr<ui::ImageView> picture(ui::Rect frame, const std::string& name);
// The width of a text on one line in that font.
double textWidth(const std::string& text, const ui::Font& font);
// The height of a text wrapped at words within the width.
double textHeight(const std::string& text, const ui::Font& font, double width);
// Sizes the label to its text, keeping its origin.
void fit(const std::shared_ptr<ui::Label>& label);
// The picture at the address through the image cache, with a named placeholder (or none).
void setPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                const std::string& placeholder = {});

// A top bar: 64 points at (0, -20) of the content view, taking touches, with its clear 44-point strip
// at y 20 that holds the title and the buttons.
struct TopBar {
    std::shared_ptr<BaseTopView> bar;
    std::shared_ptr<ui::View> strip;
};
// The bar with nothing on it and no ground.
TopBar addPlainBar(const std::shared_ptr<ui::View>& sView);
// The module bar: in the app's module bar colour or, without one, the picture "buy_topmenubg.png"
// drawn in the content mode given.
TopBar addTopBar(const std::shared_ptr<ui::View>& sView,
                 ui::ContentMode pictureMode = ui::ContentMode::ScaleAspectFill);
// The module bar with a bold title 200 points wide at x 60; returns its strip.
std::shared_ptr<ui::View> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title);
// A white 18-point title centred in the frame of the strip.
std::shared_ptr<ui::Label> addTitle(const TopBar& top, ui::Rect frame, const std::string& title, bool bold);
// A clear button of the strip showing the named picture centred, and a white title of the size when
// there is one.
std::shared_ptr<ui::Button> addBarButton(const std::shared_ptr<ui::View>& strip, ui::Rect frame,
                                         const std::string& picture, const std::string& title,
                                         double fontSize, std::function<void()> action);
std::shared_ptr<ui::Button> addBarButton(const TopBar& top, ui::Rect frame, const std::string& picture,
                                         std::function<void()> action);
// The usual bar buttons: 50 x 30 at (0, 7) on the left, 50 x 26 at (260, 9) on the right.
inline const ui::Rect kBackButton{0, 7, 50, 30};
inline const ui::Rect kRightButton{260, 9, 50, 26};

// A plain table without separators on a clear ground, the owner its data source and delegate, in
// the view.
template <class Owner>
std::shared_ptr<ui::TableView> addTable(const std::shared_ptr<ui::View>& view, ui::Rect frame,
                                        const std::shared_ptr<Owner>& owner) {
    auto table = ui::TableView::create(frame, ui::TableViewStyle::Plain);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(ui::Color::clear());
    table->setDataSource(owner);
    table->setDelegate(owner);
    view->addSubview(table);
    return table;
}

// The grey 20 x 20 busy indicator centred in the view, hidden while stopped.
std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view);
// Brings the indicator in front of its neighbours and starts it.
void startBusy(const std::shared_ptr<ui::ActivityIndicatorView>& busy);

// Text toasts of 1000 ms, from any thread.
void toastTop(const std::string& text);
void toastCentre(const std::string& text);
void toastBottom(const std::string& text);

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action);
// The action that calls a member function of an object while it lives.
template <class Object>
std::function<void()> call(const std::shared_ptr<Object>& object, void (Object::*fn)()) {
    std::weak_ptr<Object> weak = object;
    return [weak, fn] {
        if (auto me = weak.lock()) (me.get()->*fn)();
    };
}

}  // namespace ScreenLook
