#include "Platform/UIKit/AlertController.h"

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

bool AlertController::chooseButton(size_t index) {
    if (!isVisible() || index >= actions_.size()) return false;
    auto self = shared_from_this();
    AlertAction action = actions_[index];
    dismissViewController(true);
    if (action.handler) action.handler(action);
    return true;
}

}  // namespace ui
