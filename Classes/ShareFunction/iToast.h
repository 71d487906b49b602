#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UIKit/Geometry.h"

namespace ns {
class Timer;
}
namespace ui {
class Button;
enum class InterfaceOrientation;
}  // namespace ui

// The text toast: a dark rounded box with a message over everything on the first window. The
// caller need not keep it: it lives until its last timer has fired.
class iToast : public std::enable_shared_from_this<iToast> {
public:
    // 0 top, 1 centre, 2 bottom; any other value places the toast like 1.
    enum Position : int32_t { Top = 0, Center = 1, Bottom = 2 };

    static std::shared_ptr<iToast> makeToast(const std::string& text);
    // A toast of that position and duration, shown from the main thread whatever thread asks.
    static void showText(const std::string& text, int32_t position, int32_t milliseconds);
    // init / initWithText:
    static std::shared_ptr<iToast> create(std::string text = {});

    int32_t toastPosition() const { return toastPosition_; }
    void setToastPosition(int32_t position) { toastPosition_ = position; }
    // Milliseconds, read as an unsigned count.
    int32_t toastDuration() const { return toastDuration_; }
    void setToastDuration(int32_t milliseconds) { toastDuration_ = milliseconds; }
    const std::string& toastText() const { return toastText_; }
    void setToastText(std::string text) { toastText_ = std::move(text); }
    // The box while it is on the window.
    std::shared_ptr<ui::Button> view() const { return view_.lock(); }

    void show();
    // The box's tap: hides at once; the display timer will not hide it a second time.
    void hideToast();
    void onHideToast();
    void doHideToast();
    void onRemoveToast();

    // Where the box goes.
    struct Layout {
        ui::Rect labelFrame;
        ui::Rect boxBounds;
        ui::Point center;
        ui::AffineTransform transform;
    };
    static Layout layout(const std::string& text, int32_t position, const ui::Rect& windowBounds,
                         ui::Point windowCenter, ui::InterfaceOrientation orientation);
    // How long the faded box stays on the window before it is taken off.
    static constexpr double kRemoveDelay = 0.5;

    explicit iToast(std::string text) : toastText_(std::move(text)) {}

private:
    int32_t toastPosition_ = Center;
    int32_t toastDuration_ = 5000;
    std::string toastText_;
    std::weak_ptr<ui::Button> view_;
    std::shared_ptr<ns::Timer> displayTimer_;
};
