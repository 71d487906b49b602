#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/View.h"

namespace ui {

class ActivityIndicatorView;
class Label;

// A busy panel with a text: a clear cover over a whole view that takes every touch without dimming
// what lies under it, and in its middle a dark rounded box with a turning spinner above the text.
class ProgressHUD : public View {
public:
    // Covers the view (added on top of its subviews) and returns the panel.
    static std::shared_ptr<ProgressHUD> showIn(const std::shared_ptr<View>& view, const std::string& text);
    explicit ProgressHUD(Rect frame);

    // Takes the panel away.
    void hide();

    std::string text() const;

private:
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> label_;
};

}  // namespace ui
