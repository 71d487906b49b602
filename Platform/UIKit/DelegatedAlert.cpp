/*
 * Carries an alert from showing to dismissal for both alert views and action sheets. Showing
 * builds the button faces, puts the alert on a backdrop and records it with the application; a
 * tapped face comes back through chooseButton, which tells the delegate and then dismisses.
 * visible_ guards the whole path, so showing twice or dismissing twice has no effect.
 */
#include "Platform/UIKit/DelegatedAlert.h"

#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Application.h"

namespace ui {

// Returns the index of the new button, the number by which the delegate later hears of it: the
// first gets 0.
template <class Self, class Delegate>
long DelegatedAlert<Self, Delegate>::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    return static_cast<long>(buttons_.size()) - 1;
}

// An index out of range, such as the -1 that stands for no cancel button, gives an empty string.
template <class Self, class Delegate>
std::string DelegatedAlert<Self, Delegate>::buttonTitleAtIndex(long index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<size_t>(index)] : std::string();
}

template <class Self, class Delegate>
void DelegatedAlert<Self, Delegate>::showOverKeyWindow(AlertFace::Kind kind, long destructiveIndex) {
    if (visible_) return;
    visible_ = true;
    auto self = std::static_pointer_cast<DelegatedAlert>(shared_from_this());
    std::vector<AlertButton> faces;
    // The cancel style is tested first, so it wins when one index is both cancel and destructive.
    for (long i = 0; i < numberOfButtons(); ++i)
        faces.push_back({buttons_[static_cast<size_t>(i)], i == cancelIndex_ ? AlertButtonStyle::Cancel
                                                           : i == destructiveIndex
                                                               ? AlertButtonStyle::Destructive
                                                               : AlertButtonStyle::Default});
    // Held weakly, so the tap callback does not keep the alert alive; a tap after the alert is
    // gone does nothing.
    std::weak_ptr<DelegatedAlert> weak = self;
    backdrop_ = AlertFace::showOverKeyWindow(self, kind, title_, alertMessage(), faces, [weak](size_t index) {
        if (auto a = weak.lock()) a->chooseButton(index);
    });
    Application::shared().alertShown(self);
}

template <class Self, class Delegate>
void DelegatedAlert<Self, Delegate>::dismissWithClickedButtonIndex(long index, bool) {
    if (!visible_) return;
    // Leaving the superview may release the last other owner, so this pointer keeps the alert
    // alive until didDismiss has been sent.
    auto self = shared_from_this();
    auto& alert = static_cast<Self&>(*this);
    if (auto d = delegate()) d->willDismissWithButtonIndex(alert, index);
    // Changed between the two delegate calls: in willDismiss the alert still counts as visible, in
    // didDismiss it no longer does, so the delegate can show it again there.
    visible_ = false;
    removeFromSuperview();
    if (auto backdrop = backdrop_.lock()) backdrop->removeFromSuperview();
    backdrop_.reset();
    if (auto d = delegate()) d->didDismissWithButtonIndex(alert, index);
}

template <class Self, class Delegate>
bool DelegatedAlert<Self, Delegate>::chooseButton(size_t index) {
    if (!visible_ || index >= buttons_.size()) return false;
    auto self = shared_from_this();
    long i = static_cast<long>(index);
    if (auto d = delegate()) d->clickedButtonAtIndex(static_cast<Self&>(*this), i);
    // If the delegate has already dismissed the alert in clickedButton, this returns at once and
    // nothing is reported twice.
    dismissWithClickedButtonIndex(i, true);
    return true;
}

// The template bodies live in this source file, so each pair of classes in use has to be
// instantiated here or its calls will not link.
template class DelegatedAlert<AlertView, AlertViewDelegate>;
template class DelegatedAlert<ActionSheet, ActionSheetDelegate>;

}  // namespace ui
