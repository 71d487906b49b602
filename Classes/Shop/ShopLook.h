#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"

// The look and the small steps that the cart and order screens share.
namespace ShopLook {

ui::Color color(const std::string& hex, double alpha = 1);
// RGB 244, 244, 243: the ground of the shop screens.
ui::Color groundColor();
std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, const ui::Color& color,
                                 ui::TextAlignment alignment = ui::TextAlignment::Left);
std::shared_ptr<ui::View> line(ui::Rect frame, const std::string& hex = "e1e1e1");
// The height of a text wrapped at words within the width, and the width of a text on one line.
double textHeight(const std::string& text, const ui::Font& font, double width);
double textWidth(const std::string& text, const ui::Font& font);
// Sizes the label to its text, keeping its origin.
void fit(const std::shared_ptr<ui::Label>& label);
// The picture at the address through the image cache, placeholder "defPic".
void setPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url);

// The shop top bar at (0, -20, width, 64): the member bar colour, or "buy_topmenubg.png"; the
// title in bold 18 points; returns the 44-point strip at y 20.
std::shared_ptr<ui::View> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title);
// A clear button of the strip showing the named picture centred, or a white 14-point title.
std::shared_ptr<ui::Button> addBarButton(const std::shared_ptr<ui::View>& strip, ui::Rect frame,
                                         const std::string& picture, const std::string& title,
                                         std::function<void()> action);
inline const ui::Rect kBackButton{0, 7, 50, 30};
inline const ui::Rect kRightButton{260, 9, 50, 26};
// A custom button with a picture for the normal state.
std::shared_ptr<ui::Button> pictureButton(ui::Rect frame, const std::string& picture,
                                          std::function<void()> action);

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

// A toast of 1000 ms in the centre (or at the bottom), from any thread.
void toast(const std::string& text);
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

// An amount of cents as "%.2f" would write it: 1999 -> "19.99".
std::string money(long long cents);
// An amount of money as it comes in a reply ("19.99", 19.99, "0.1") in cents, read exactly from its
// decimal digits (rounded half up past the cents); 0 when it holds no number.
long long cents(const ns::Value& amount);

}  // namespace ShopLook
