#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Forum/InklineLabel.h"
#include "Classes/ShareFunction/ScreenLook.h"

// The look the forum screens share, built into a screen's content view.
namespace ForumLook {

using ScreenLook::call;
using ScreenLook::onTap;

inline constexpr int kSuccess = 0, kFailure = 1;
inline constexpr double kSuccessMs = 1000, kFailureMs = 1500;

ui::Color colour(const std::string& hex, double alpha = 1);

// The forum top bar: 64 points at (0, -20) of the content view in the forum's colour, with its
// 44-point strip at y 20, the back button "btn_back.png" at (10, 7, 30, 30) and the bold white
// 18-point title, shadowed, sized to fit and centred (or 200 wide and centred when fixed).
struct TopBar {
    std::shared_ptr<BaseTopView> bar;
    std::shared_ptr<ui::View> strip;
    std::shared_ptr<ui::Label> title;
};
TopBar addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& colourHex,
                 const std::string& title, std::function<void()> back, bool fixedTitleWidth = false);
// A clear 46 x 44 button of the strip with its picture centred.
std::shared_ptr<ui::Button> addBarButton(const TopBar& top, ui::Rect frame, const std::string& picture,
                                         std::function<void()> action);
// The shadow strip under the bar: (0, 44, width, 3).
void addShadowStrip(const std::shared_ptr<ui::View>& sView);

std::shared_ptr<ui::Label> makeLabel(double size, const std::string& colourHex, bool bold = false);
// Sets the text and the size it needs on one line, at the origin.
void fitLabel(const std::shared_ptr<ui::Label>& label, const std::string& text, ui::Point origin);
// A label of the width, as many lines as the text needs, wrapped at characters.
void fitMultiline(const std::shared_ptr<ui::Label>& label, const std::string& text, ui::Rect frame);
// A forum text of the topic and floor screens: clear, "313233", the system font at the size, 8 points
// between lines, touchable.
void styleRichText(InklineLabel& label, double fontSize);
std::shared_ptr<ui::View> makeLine(ui::Rect frame, const std::string& colourHex, double alpha = 1);

// A tap on the view, which then takes touches.
void onTap(const std::shared_ptr<ui::View>& view, std::function<void()> action);

// Toasts with the success or the failure icon, for their usual times; from any thread.
void toast(bool success, const std::string& message);

// "yyyy-MM-dd HH:mm:ss" of now, local time.
std::string localTimeNow();

}  // namespace ForumLook
