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

// The look and the small steps that the product screens and components share.
namespace ProductLook {

// A colour of hex text at an opacity.
ui::Color color(const std::string& hex, double alpha = 1);
// A label: clear ground, the font, the colour, one line, left-aligned unless said.
std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, const ui::Color& color,
                                 ui::TextAlignment alignment = ui::TextAlignment::Left);
// A view of one colour.
std::shared_ptr<ui::View> line(ui::Rect frame, const ui::Color& color);
// The width of a text on one line in that font.
double textWidth(const std::string& text, const ui::Font& font);
// The height of a text wrapped at words within the width.
double textHeight(const std::string& text, const ui::Font& font, double width);
// Sizes the label to its text, keeping its origin.
void fit(const std::shared_ptr<ui::Label>& label);

// A background style (type 0 clear, 1 colour at alpha / 100, 2 a picture of the client resource
// directory when the file loads) on an image view.
void applyStyle(const std::shared_ptr<ui::ImageView>& view, long long type, const std::string& colour,
                double alphaPercent, const std::string& picture);
// A picture of the client resource directory; none when the file does not load.
std::shared_ptr<const ui::Image> resourcePicture(const std::string& name);
// The item badge picture of a code: "p_new", "p_hot", "p_rec" for 1 to 3; none otherwise.
std::shared_ptr<const ui::Image> badgePicture(int code);
// The picture at the address through the image cache, with a named placeholder (or none).
void setPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                const std::string& placeholder = {});

// The top bar of the shop screens at (0, -20, width, 64): the member bar colour, or the picture
// "buy_topmenubg.png"; returns the 44-point strip at y 20 that holds the title and buttons.
std::shared_ptr<ui::View> addTopBar(const std::shared_ptr<ui::View>& sView, const std::string& title);
// A clear bar button showing the named picture centred, or a white 13-point title.
std::shared_ptr<ui::Button> addBarButton(const std::shared_ptr<ui::View>& strip, ui::Rect frame,
                                         const std::string& picture, const std::string& title,
                                         std::function<void()> action);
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
// Whether a scroll has taken the visible bottom the distance or more past the end of a content at
// least as tall as the view: the next page is due.
bool isPastEnd(const ui::ScrollView& scrollView, double distance);
// The bottom inset of a table's content, in 0.2 s.
void animateBottomInset(const std::shared_ptr<ui::TableView>& table, double inset);

// The grey 20 x 20 busy indicator centred in the view, hidden while stopped.
std::shared_ptr<ui::ActivityIndicatorView> addBusyIndicator(const std::shared_ptr<ui::View>& view);

// Toasts of 1000 ms, from any thread.
void toastTop(const std::string& text);
void toastCentre(const std::string& text);

void onTap(const std::shared_ptr<ui::Button>& button, std::function<void()> action);
// The action that calls a member function of an object while it lives.
template <class Object>
std::function<void()> call(const std::shared_ptr<Object>& object, void (Object::*fn)()) {
    std::weak_ptr<Object> weak = object;
    return [weak, fn] {
        if (auto me = weak.lock()) (me.get()->*fn)();
    };
}

}  // namespace ProductLook
