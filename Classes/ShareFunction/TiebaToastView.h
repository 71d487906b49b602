#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UIKit/ImageView.h"

namespace ui {
class Label;
}

// A square toast: a success or failure icon above a bold text, a little above the middle of the
// first window; it fades after its duration and leaves the window a second later.
class TiebaToastView : public ui::ImageView {
public:
    // init: result 0 (success), 1500 ms, no text.
    static std::shared_ptr<TiebaToastView> create();
    TiebaToastView();

    // 0 shows the success icon, any other value the failure icon.
    int32_t toastResult() const { return toastResult_; }
    void setToastResult(int32_t result) { toastResult_ = result; }
    // Milliseconds, read as an unsigned count.
    int32_t toastDuration() const { return toastDuration_; }
    void setToastDuration(int32_t milliseconds) { toastDuration_ = milliseconds; }
    const std::string& toastText() const { return toastText_; }
    void setToastText(std::string text) { toastText_ = std::move(text); }

    void show();
    // Builds the background, the icon and the text (again on every call).
    void setup();
    void onHideToast();
    void doHideToast();
    void onRemoveToast();

    // The view's width for a label of that width: 104, or the label and 40 points when wider.
    static double widthForLabel(double labelWidth);
    static constexpr double kRemoveDelay = 1.0;

private:
    std::shared_ptr<TiebaToastView> self();

    int32_t toastResult_ = 0;
    int32_t toastDuration_ = 1500;
    std::string toastText_;
};
