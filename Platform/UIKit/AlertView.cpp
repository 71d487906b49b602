/*
 * Builds an alert view with its buttons and shows it over the key window. create adds the cancel
 * button first, so it takes number 0 and the others count on from 1.
 */
#include "Platform/UIKit/AlertView.h"

namespace ui {

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::string cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles) {
    auto a = std::make_shared<AlertView>();
    a->setTitle(std::move(title));
    a->message_ = std::move(message);
    a->setDelegate(std::move(delegate));
    // With an empty cancel title no button is added, and the others start at 0.
    if (!cancelButtonTitle.empty()) a->setCancelButtonIndex(a->addButtonWithTitle(cancelButtonTitle));
    for (const auto& t : otherButtonTitles) a->addButtonWithTitle(t);
    return a;
}

AlertView::AlertView() : DelegatedAlert({0, 0, 270, 0}) {}

long AlertView::firstOtherButtonIndex() const {
    // Gives 1 when button 0 cancels and another follows, and -1 when cancel stands alone.
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex()) return i;
    }
    return -1;
}

void AlertView::show() {
    // An alert view has no destructive button, hence -1.
    showOverKeyWindow(AlertFace::Kind::Alert, -1);
}

}  // namespace ui
