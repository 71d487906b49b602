#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/BaseTopView.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

// The look that the news screens share, built into a screen's content view.
namespace NewsLook {

// The module top bar: 64 points at (0, -20), in the app's module bar colour or, without one, the
// picture "buy_topmenubg.png"; its clear 44-point strip at y 20 holds the title and the buttons.
struct TopBar {
    std::shared_ptr<BaseTopView> bar;
    std::shared_ptr<ui::View> strip;
};
TopBar addTopBar(const std::shared_ptr<ui::View>& sView);
// A white 18-point title centred in the frame.
std::shared_ptr<ui::Label> addTitle(const TopBar& top, ui::Rect frame, const std::string& title, bool bold);
// A clear button of the strip with the picture centred.
std::shared_ptr<ui::Button> addBarButton(const TopBar& top, ui::Rect frame, const std::string& picture,
                                         std::function<void()> action);

// The grey busy indicator centred in the view, hidden while stopped.
std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view,
                                                            double size = 20);
void startBusy(const std::shared_ptr<ui::ActivityIndicatorView>& busy);

// A label on a clear ground.
std::shared_ptr<ui::Label> makeLabel(ui::Rect frame, const ui::Font& font, const ui::Color& colour);
// A hex colour at alpha 1.
ui::Color hex(const std::string& text);
// A picture of the application package, or none.
std::shared_ptr<ui::ImageView> makePicture(ui::Rect frame, const std::string& picture);

// Text toasts of 1000 ms, from any thread.
void toastTop(const std::string& text);
void toastCentre(const std::string& text);

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action);

// A callable that runs a member function of an object while it lives.
template <class Object>
std::function<void()> call(const std::shared_ptr<Object>& object, void (Object::*fn)()) {
    std::weak_ptr<Object> weak = object;
    return [weak, fn] {
        if (auto me = weak.lock()) (me.get()->*fn)();
    };
}

// The height `text` needs in the 14-point system font in a width of 230 with word wrap, and that
// height as the thread rows keep it: "%f" when above 20, else "20".
double textHeight(const std::string& text);
std::string textHeightText(const std::string& text);

}  // namespace NewsLook
