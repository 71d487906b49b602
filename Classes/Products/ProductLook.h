#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/ScreenLook.h"

// The look and the small steps that the product screens and components share.
namespace ProductLook {

// What every module screen uses, and this module's own below.
using namespace ScreenLook;

// A background style (type 0 clear, 1 colour at alpha / 100, 2 a picture of the client resource
// directory when the file loads) on an image view.
void applyStyle(const std::shared_ptr<ui::ImageView>& view, long long type, const std::string& colour,
                double alphaPercent, const std::string& picture);
// A picture of the client resource directory; none when the file does not load.
std::shared_ptr<const ui::Image> resourcePicture(const std::string& name);
// The colour of the bars and underlines the comment screens paint themselves: the app's bar colour,
// or the default one when the app names none.
std::string barColour();
// The item badge picture of a code: "p_new", "p_hot", "p_rec" for 1 to 3; none otherwise.
std::shared_ptr<const ui::Image> badgePicture(int code);

// The size of the white titles of bar buttons.
inline constexpr double kBarTitleSize = 13;

// Whether a scroll has taken the visible bottom the distance or more past the end of a content at
// least as tall as the view: the next page is due.
bool isPastEnd(const ui::ScrollView& scrollView, double distance);
// The bottom inset of a table's content, in 0.2 s.
void animateBottomInset(const std::shared_ptr<ui::TableView>& table, double inset);

}  // namespace ProductLook
