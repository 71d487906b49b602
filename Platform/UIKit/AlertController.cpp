/*
 * Presents an alert or sheet as a view controller. Actions are gathered first; viewWillAppear
 * turns them into buttons through AlertFace, and a tap returns through chooseButton with the
 * action's position in actions_.
 */
#include "Platform/UIKit/AlertController.h"

#include "Platform/UIKit/AlertFace.h"

namespace ui {

std::shared_ptr<AlertController> AlertController::create(std::string title, std::string message,
                                                         AlertControllerStyle style) {
    return std::make_shared<AlertController>(std::move(title), std::move(message), style);
}

AlertController::AlertController(std::string title, std::string message, AlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
    setTitle(std::move(title));
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

std::vector<std::string> AlertController::buttonTitles() const {
    std::vector<std::string> titles;
    for (const auto& a : actions_) titles.push_back(a.title);
    return titles;
}

void AlertController::viewWillAppear(bool) {
    // The panel is kept between appearances, and AlertFace::build empties it before filling it
    // again.
    if (!panel_) panel_ = View::create();
    std::vector<AlertButton> faces;
    for (const auto& a : actions_) {
        faces.push_back({a.title, a.style == AlertActionStyle::Cancel        ? AlertButtonStyle::Cancel
                                  : a.style == AlertActionStyle::Destructive ? AlertButtonStyle::Destructive
                                                                             : AlertButtonStyle::Default});
    }
    // The buttons live in views this controller owns, so a strong pointer in their callback would
    // form a cycle and keep the controller alive.
    std::weak_ptr<AlertController> weak = std::static_pointer_cast<AlertController>(shared_from_this());
    AlertFace::build(*view(), panel_,
                     style_ == AlertControllerStyle::Alert ? AlertFace::Kind::Alert : AlertFace::Kind::Sheet,
                     view()->frame(), title(), message_, faces, [weak](size_t index) {
                         if (auto c = weak.lock()) c->chooseButton(index);
                     });
}

bool AlertController::chooseButton(size_t index) {
    if (!isVisible() || index >= actions_.size()) return false;
    // Holds the controller through the dismissal, which may drop the last other reference to it.
    auto self = shared_from_this();
    // A copy, so the handler stays valid even if actions_ changes while it runs.
    AlertAction action = actions_[index];
    // Dismissal is requested before the handler runs, so the handler may go on to present
    // something else.
    dismissViewController(true);
    if (action.handler) action.handler(action);
    return true;
}

}  // namespace ui
