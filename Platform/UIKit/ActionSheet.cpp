/*
 * Builds an action sheet and shows it over the key window. Button numbers come from the order in
 * which create adds the titles, so that order decides what a delegate receives: with a destructive
 * title, two others and a cancel title they are 0, 1, 2 and 3.
 */
#include "Platform/UIKit/ActionSheet.h"

namespace ui {

std::shared_ptr<ActionSheet> ActionSheet::create(std::string title,
                                                 std::weak_ptr<ActionSheetDelegate> delegate,
                                                 std::string cancelButtonTitle,
                                                 std::string destructiveButtonTitle,
                                                 const std::vector<std::string>& otherButtonTitles) {
    auto s = std::make_shared<ActionSheet>();
    s->setTitle(std::move(title));
    s->setDelegate(std::move(delegate));
    // An empty title adds no button, and destructiveIndex_ then stays -1.
    if (!destructiveButtonTitle.empty()) s->destructiveIndex_ = s->addButtonWithTitle(destructiveButtonTitle);
    for (const auto& t : otherButtonTitles) s->addButtonWithTitle(t);
    if (!cancelButtonTitle.empty()) s->setCancelButtonIndex(s->addButtonWithTitle(cancelButtonTitle));
    return s;
}

ActionSheet::ActionSheet() : DelegatedAlert({0, 0, 320, 0}) {}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
    // A sheet already on screen ignores the call, so shownIn_ keeps its first view.
    if (isVisible()) return;
    shownIn_ = view;
    showOverKeyWindow(AlertFace::Kind::Sheet, destructiveIndex_);
}

}  // namespace ui
