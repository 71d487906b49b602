#include "Platform/UIKit/ActionSheet.h"

#include "Platform/UIKit/AlertFace.h"
#include "Platform/UIKit/Application.h"

namespace ui {

std::shared_ptr<ActionSheet> ActionSheet::create(std::string title,
                                                 std::weak_ptr<ActionSheetDelegate> delegate,
                                                 std::string cancelButtonTitle,
                                                 std::string destructiveButtonTitle,
                                                 const std::vector<std::string>& otherButtonTitles) {
    auto s = std::make_shared<ActionSheet>();
    s->title_ = std::move(title);
    s->delegate_ = std::move(delegate);
    if (!destructiveButtonTitle.empty()) s->destructiveIndex_ = s->addButtonWithTitle(destructiveButtonTitle);
    for (const auto& t : otherButtonTitles) s->addButtonWithTitle(t);
    if (!cancelButtonTitle.empty()) s->cancelIndex_ = s->addButtonWithTitle(cancelButtonTitle);
    return s;
}

ActionSheet::ActionSheet() : View({0, 0, 320, 0}) {}

long ActionSheet::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    return static_cast<long>(buttons_.size()) - 1;
}

std::string ActionSheet::buttonTitleAtIndex(long index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<size_t>(index)] : std::string();
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
    if (visible_) return;
    visible_ = true;
    shownIn_ = view;
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    std::vector<AlertButton> faces;
    for (long i = 0; i < numberOfButtons(); ++i)
        faces.push_back({buttons_[static_cast<size_t>(i)], i == cancelIndex_ ? AlertButtonStyle::Cancel
                                                           : i == destructiveIndex_
                                                               ? AlertButtonStyle::Destructive
                                                               : AlertButtonStyle::Default});
    std::weak_ptr<ActionSheet> weak = self;
    backdrop_ =
        AlertFace::showOverKeyWindow(self, AlertFace::Kind::Sheet, title_, {}, faces, [weak](size_t index) {
            if (auto s = weak.lock()) s->chooseButton(index);
        });
    Application::shared().alertShown(self);
}

void ActionSheet::dismissWithClickedButtonIndex(long index, bool) {
    if (!visible_) return;
    auto self = shared_from_this();
    if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
    visible_ = false;
    removeFromSuperview();
    if (auto backdrop = backdrop_.lock()) backdrop->removeFromSuperview();
    backdrop_.reset();
    if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

bool ActionSheet::chooseButton(size_t index) {
    if (!visible_ || index >= buttons_.size()) return false;
    auto self = shared_from_this();
    long i = static_cast<long>(index);
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, i);
    dismissWithClickedButtonIndex(i, true);
    return true;
}

}  // namespace ui
