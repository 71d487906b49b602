#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/DelegatedAlert.h"

namespace ui {

enum class ActionSheetStyle { Automatic = -1, Default = 0, BlackTranslucent = 2, BlackOpaque = 1 };

// A sheet of buttons from the bottom: the destructive button first, then the others, the cancel
// button last. Shown sheets are recorded on the application.
class ActionSheet : public DelegatedAlert<ActionSheet, ActionSheetDelegate> {
public:
    static std::shared_ptr<ActionSheet> create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                               std::string cancelButtonTitle,
                                               std::string destructiveButtonTitle,
                                               const std::vector<std::string>& otherButtonTitles = {});
    ActionSheet();

    ActionSheetStyle actionSheetStyle() const { return style_; }
    void setActionSheetStyle(ActionSheetStyle s) { style_ = s; }
    using DelegatedAlert::setCancelButtonIndex;
    long destructiveButtonIndex() const { return destructiveIndex_; }

    // The view it rises over.
    void showInView(const std::shared_ptr<View>& view);
    std::shared_ptr<View> shownInView() const { return shownIn_.lock(); }

    std::string alertMessage() const override { return {}; }

private:
    long destructiveIndex_ = -1;
    ActionSheetStyle style_ = ActionSheetStyle::Automatic;
    std::weak_ptr<View> shownIn_;
};

}  // namespace ui
