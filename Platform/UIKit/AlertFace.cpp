/*
 * Lays out and draws the face of alerts and sheets from plain titles and styles. build sizes the
 * backdrop, empties the panel and hands it to the alert or the sheet layout; showOverKeyWindow
 * does the same with a new backdrop on the key window. Both layouts move a running y downwards
 * while adding views, so the panel's frame can be set only at the end. Each button remembers its
 * position in the caller's list, whatever its place on the panel.
 */
#include "Platform/UIKit/AlertFace.h"

#include <algorithm>

#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"

namespace ui {

namespace {

constexpr double kAlertWidth = 270;
constexpr double kAlertButtonHeight = 44;
constexpr double kSheetButtonHeight = 57;
constexpr double kSheetMargin = 8;

Color tintColor() {
    return Color::rgba(0, 122 / 255.0, 1);
}
Color destructiveColor() {
    return Color::rgba(1, 59 / 255.0, 48 / 255.0);
}
Color separatorColor() {
    return Color::white(0.8);
}
Color panelColor() {
    return Color::white(0.97);
}

// A centred label of as many lines as the text needs; returns the height it takes.
double addText(View& panel, const std::string& text, const Font& font, const Color& color, double y,
               double width, double inset) {
    // Empty text adds no label and takes no height, which lets callers skip the gap after a
    // missing title.
    if (text.empty()) return 0;
    double inner = width - 2 * inset;
    // The width is fixed and the height practically open: an alert's text wraps at 270 - 2 * 16 =
    // 238 points.
    Size size = TextMeasurer::current().measure(text, font, {inner, 10000}, LineBreakMode::WordWrap);
    auto label = Label::create({inset, y, inner, size.height});
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    // Zero lines means no limit, so the label can show all the text that was measured.
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setBackgroundColor(Color::clear());
    panel.addSubview(label);
    return size.height;
}

void addSeparator(View& panel, Rect r) {
    auto line = View::create(r);
    line->setBackgroundColor(separatorColor());
    panel.addSubview(line);
}

void addButton(View& panel, const AlertButton& spec, size_t index, Rect r, double fontSize,
               const AlertFace::Choose& choose) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(r);
    button->setTitle(spec.title);
    button->setTitleColor(spec.style == AlertButtonStyle::Destructive ? destructiveColor() : tintColor());
    button->titleLabel()->setFont(spec.style == AlertButtonStyle::Cancel ? Font::boldSystemFont(fontSize)
                                                                         : Font::systemFont(fontSize));
    // The callback holds its own copies of choose and index, since it runs long after this
    // function has returned.
    button->addTarget([choose, index](Control&) { choose(index); }, ControlEventTouchUpInside);
    panel.addSubview(button);
}

void clearSubviews(View& v) {
    // Walks a copy of the list, because removing a view changes the panel's own list.
    auto subs = v.subviews();
    for (auto& s : subs) s->removeFromSuperview();
}

// The panel's order of buttons: the cancel button goes last (on the left when two sit side by side).
std::vector<size_t> shownOrder(const std::vector<AlertButton>& buttons, bool cancelFirst) {
    std::vector<size_t> order;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].style != AlertButtonStyle::Cancel) order.push_back(i);
    // The second pass places the cancel button. For cancel, A, B the order becomes 1, 2, 0; for A,
    // cancel with cancelFirst it becomes 1, 0.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].style != AlertButtonStyle::Cancel) continue;
        if (cancelFirst)
            order.insert(order.begin(), i);
        else
            order.push_back(i);
    }
    return order;
}

void buildAlert(View& panel, Rect area, const std::string& title, const std::string& message,
                const std::vector<AlertButton>& buttons, const AlertFace::Choose& choose) {
    double y = 20;
    double h = addText(panel, title, Font::boldSystemFont(17), Color::blackColor(), y, kAlertWidth, 16);
    y += h;
    // The gap of 4 is added only between a title and a message that are both there.
    if (h > 0 && !message.empty()) y += 4;
    y += addText(panel, message, Font::systemFont(13), Color::blackColor(), y, kAlertWidth, 16);
    y += 20;
    // Exactly two buttons share one row; any other number is stacked in rows of full width.
    bool sideBySide = buttons.size() == 2;
    auto order = shownOrder(buttons, sideBySide);
    if (sideBySide) {
        addSeparator(panel, {0, y, kAlertWidth, 0.5});
        addSeparator(panel, {kAlertWidth / 2, y, 0.5, kAlertButtonHeight});
        // k is the place on the panel and order[k] the number reported, so a cancel button moved
        // to the left still reports its own number.
        for (size_t k = 0; k < 2; ++k)
            addButton(panel, buttons[order[k]], order[k],
                      {k * kAlertWidth / 2, y, kAlertWidth / 2, kAlertButtonHeight}, 17, choose);
        y += kAlertButtonHeight;
    } else {
        for (size_t k : order) {
            addSeparator(panel, {0, y, kAlertWidth, 0.5});
            addButton(panel, buttons[k], k, {0, y, kAlertWidth, kAlertButtonHeight}, 17, choose);
            y += kAlertButtonHeight;
        }
    }
    // By now y is the full height. With a 20 point title, a 16 point message and one button row it
    // is 20 + 20 + 4 + 16 + 20 + 44 = 124, so in a 320 by 480 area the panel sits at (25, 178).
    // The lower bound of 20 keeps the top of a tall alert on screen.
    panel.setFrame({area.midX() - kAlertWidth / 2, std::max(20.0, area.midY() - y / 2), kAlertWidth, y});
    panel.setBackgroundColor(panelColor());
    panel.layer().cornerRadius = 7;
    // Without clipping, the square corners of the bottom buttons would stick out of the rounded
    // panel.
    panel.setClipsToBounds(true);
}

// A sheet: the group of the title and the buttons, and under it the cancel button on its own.
void buildSheet(View& panel, Rect area, const std::string& title, const std::string& message,
                const std::vector<AlertButton>& buttons, const AlertFace::Choose& choose) {
    double width = area.width() - 2 * kSheetMargin;
    auto group = View::create();
    double y = 0;
    // With neither title nor message the padding is left out too, and the first button starts at
    // the top.
    if (!title.empty() || !message.empty()) {
        y += 14;
        double h = addText(*group, title, Font::boldSystemFont(13), Color::grayColor(), y, width, 16);
        y += h;
        if (h > 0 && !message.empty()) y += 4;
        y += addText(*group, message, Font::systemFont(13), Color::grayColor(), y, width, 16);
        y += 14;
    }
    std::shared_ptr<View> cancelGroup;
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (buttons[k].style == AlertButtonStyle::Cancel) {
            if (!cancelGroup) {
                cancelGroup = View::create({0, 0, width, kSheetButtonHeight});
                addButton(*cancelGroup, buttons[k], k, {0, 0, width, kSheetButtonHeight}, 20, choose);
            }
            continue;
        }
        // The first row needs no line when nothing stands above it.
        if (y > 0) addSeparator(*group, {0, y, width, 0.5});
        addButton(*group, buttons[k], k, {0, y, width, kSheetButtonHeight}, 20, choose);
        y += kSheetButtonHeight;
    }
    // Two rows without a title and a cancel button give 114 + 8 + 57 = 179. In an area 480 high
    // the panel then starts at 480 - 8 - 179 = 293, leaving the margin below it.
    double total = y + (cancelGroup ? kSheetMargin + kSheetButtonHeight : 0);
    panel.setFrame({kSheetMargin, area.maxY() - kSheetMargin - total, width, total});
    // The panel itself stays clear so that the gap between the two groups shows the backdrop.
    panel.setBackgroundColor(Color::clear());
    for (auto& g : {group, cancelGroup}) {
        // cancelGroup is null when no button has the cancel style.
        if (!g) continue;
        g->setBackgroundColor(panelColor());
        g->layer().cornerRadius = 4;
        g->setClipsToBounds(true);
        panel.addSubview(g);
    }
    // The height of the group is known only after all its rows have been placed.
    group->setFrame({0, 0, width, y});
    if (cancelGroup) cancelGroup->setFrame({0, y + kSheetMargin, width, kSheetButtonHeight});
}

}  // namespace

void AlertFace::build(View& backdrop, const std::shared_ptr<View>& panel, Kind kind, Rect area,
                      const std::string& title, const std::string& message,
                      const std::vector<AlertButton>& buttons, Choose choose) {
    backdrop.setFrame(area);
    // Black at 0.4 alpha dims what lies behind and leaves it visible.
    backdrop.setBackgroundColor(Color::white(0, 0.4));
    clearSubviews(*panel);
    // The panel is placed in the backdrop's coordinates, so the origin of area must not be counted
    // twice.
    Rect local{0, 0, area.width(), area.height()};
    if (kind == Kind::Alert)
        buildAlert(*panel, local, title, message, buttons, choose);
    else
        buildSheet(*panel, local, title, message, buttons, choose);
    // A panel that is built again on the same backdrop is already there and keeps its place.
    if (panel->superview().get() != &backdrop) backdrop.addSubview(panel);
}

std::shared_ptr<View> AlertFace::showOverKeyWindow(const std::shared_ptr<View>& panel, Kind kind,
                                                   const std::string& title, const std::string& message,
                                                   const std::vector<AlertButton>& buttons, Choose choose) {
    auto window = Application::shared().keyWindow();
    // Without a key window nothing is built, and the null result tells the caller so.
    if (!window) return nullptr;
    auto backdrop = View::create();
    build(*backdrop, panel, kind, window->bounds(), title, message, buttons, std::move(choose));
    window->addSubview(backdrop);
    return backdrop;
}

}  // namespace ui
