#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/BaseTopView.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The top bar of the function pages, the one-page web screens and the recommendation screens: the
// open app's module bar colour when it has one, else the screen's bar picture (filled with its
// proportions kept), and a 44-point band at y 20 with a bold 18-point white title and the buttons.
struct TitledTopBar {
    std::shared_ptr<BaseTopView> bar;
    std::shared_ptr<ui::View> band;
    std::shared_ptr<ui::Label> title;

    static TitledTopBar create(double contentWidth, const std::string& barPicture, const std::string& title,
                               ui::Rect titleFrame);
    // A picture button in the band; action runs on touch-up-inside.
    std::shared_ptr<ui::Button> addButton(ui::Rect frame, const std::string& picture,
                                          std::function<void()> action) const;
};
