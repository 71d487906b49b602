#include "Platform/UIKit/AlertView.h"

#include "Platform/UIKit/AlertFace.h"
#include "Platform/UIKit/Application.h"

namespace ui {

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::string cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles) {
    auto a = std::make_shared<AlertView>();
    a->title_ = std::move(title);
    a->message_ = std::move(message);
    a->delegate_ = std::move(delegate);
    if (!cancelButtonTitle.empty()) a->cancelIndex_ = a->addButtonWithTitle(cancelButtonTitle);
    for (const auto& t : otherButtonTitles) a->addButtonWithTitle(t);
    return a;
}

AlertView::AlertView() : View({0, 0, 270, 0}) {}

long AlertView::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    return static_cast<long>(buttons_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<size_t>(index)] : std::string();
}

long AlertView::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_) return i;
    }
    return -1;
}

void AlertView::show() {
    if (visible_) return;
    visible_ = true;
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    std::vector<AlertButton> faces;
    for (long i = 0; i < numberOfButtons(); ++i)
        faces.push_back({buttons_[static_cast<size_t>(i)],
                         i == cancelIndex_ ? AlertButtonStyle::Cancel : AlertButtonStyle::Default});
    std::weak_ptr<AlertView> weak = self;
    backdrop_ = AlertFace::showOverKeyWindow(self, AlertFace::Kind::Alert, title_, message_, faces,
                                             [weak](size_t index) {
                                                 if (auto a = weak.lock()) a->chooseButton(index);
                                             });
    Application::shared().alertShown(self);
}

void AlertView::dismissWithClickedButtonIndex(long index, bool) {
    if (!visible_) return;
    auto self = shared_from_this();
    if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
    visible_ = false;
    removeFromSuperview();
    if (auto backdrop = backdrop_.lock()) backdrop->removeFromSuperview();
    backdrop_.reset();
    if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

bool AlertView::chooseButton(size_t index) {
    if (!visible_ || index >= buttons_.size()) return false;
    auto self = shared_from_this();
    long i = static_cast<long>(index);
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, i);
    dismissWithClickedButtonIndex(i, true);
    return true;
}

}  // namespace ui
