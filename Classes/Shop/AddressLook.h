#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

// The look and the small steps that the delivery address screens share.
namespace AddressLook {

// A colour of hex text at an opacity.
ui::Color color(const std::string& hex, double alpha = 1);
// A label: clear ground, the font, the colour, one line.
std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, const ui::Color& color,
                                 ui::TextAlignment alignment = ui::TextAlignment::Left);
// A view of one colour.
std::shared_ptr<ui::View> line(ui::Rect frame, const ui::Color& color);
// An image view showing the named picture (none when there is no such picture).
std::shared_ptr<ui::ImageView> picture(ui::Rect frame, const std::string& name);
// The height of a text wrapped at words within the width.
double textHeight(const std::string& text, const ui::Font& font, double width);

// The shop top bar at (0, -20, width, 64): the member bar colour, or the picture "buy_topmenubg.png";
// with the bold white title at (60, 0, 200, 44) of its 44-point strip at y 20, which it returns.
std::shared_ptr<ui::View> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title);
// A clear button of the strip showing the named picture centred, or a white title in the font size.
std::shared_ptr<ui::Button> addBarButton(const std::shared_ptr<ui::View>& strip, ui::Rect frame,
                                         const std::string& picture, const std::string& title,
                                         double fontSize, std::function<void()> action);
inline const ui::Rect kLeftButton{0, 7, 50, 30};
inline const ui::Rect kRightButton{260, 9, 50, 26};

// The grey 20 x 20 busy indicator centred in the view, hidden while stopped.
std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view);

// A toast of 1000 ms at the top, from any thread.
void toastTop(const std::string& text);

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action);
// The action that calls a member function of an object while it lives.
template <class Object>
std::function<void()> call(const std::shared_ptr<Object>& object, void (Object::*fn)()) {
    std::weak_ptr<Object> weak = object;
    return [weak, fn] {
        if (auto me = weak.lock()) (me.get()->*fn)();
    };
}

}  // namespace AddressLook
