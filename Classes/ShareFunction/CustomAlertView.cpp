/*
 * Builds a ready-to-show alert: texts and delegate first, then the buttons in their final order.
 * The carried data is not set here, so the caller fills it in on the returned alert.
 */
#include "Classes/ShareFunction/CustomAlertView.h"

std::shared_ptr<CustomAlertView> CustomAlertView::create(std::string title, std::string message,
                                                         std::weak_ptr<ui::AlertViewDelegate> delegate,
                                                         std::string cancelButtonTitle,
                                                         const std::vector<std::string>& otherButtonTitles) {
    auto alert = std::make_shared<CustomAlertView>();
    alert->setTitle(std::move(title));
    alert->setMessage(std::move(message));
    alert->setDelegate(std::move(delegate));
    // An empty cancel title adds no button, so the other titles then start at the first position.
    if (!cancelButtonTitle.empty()) alert->addButtonWithTitle(cancelButtonTitle);
    for (const auto& t : otherButtonTitles) alert->addButtonWithTitle(t);
    return alert;
}
