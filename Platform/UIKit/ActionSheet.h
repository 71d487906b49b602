#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/View.h"

namespace ui {

enum class ActionSheetStyle { Automatic = -1, Default = 0, BlackTranslucent = 2, BlackOpaque = 1 };

// A sheet of buttons from the bottom: the destructive button first, then the others, the cancel
// button last. Shown sheets are recorded on the application.
class ActionSheet : public View, public Alert {
public:
    static std::shared_ptr<ActionSheet> create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                               std::string cancelButtonTitle,
                                               std::string destructiveButtonTitle,
                                               const std::vector<std::string>& otherButtonTitles = {});
    ActionSheet();

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    ActionSheetStyle actionSheetStyle() const { return style_; }
    void setActionSheetStyle(ActionSheetStyle s) { style_ = s; }
    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long i) { cancelIndex_ = i; }
    long destructiveButtonIndex() const { return destructiveIndex_; }

    // The view it rises over.
    void showInView(const std::shared_ptr<View>& view);
    std::shared_ptr<View> shownInView() const { return shownIn_.lock(); }
    void dismissWithClickedButtonIndex(long index, bool animated);

    std::string alertTitle() const override { return title_; }
    std::string alertMessage() const override { return {}; }
    std::vector<std::string> buttonTitles() const override { return buttons_; }
    bool isVisible() const override { return visible_; }
    using Alert::chooseButton;
    bool chooseButton(size_t index) override;

private:
    std::string title_;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
    long destructiveIndex_ = -1;
    ActionSheetStyle style_ = ActionSheetStyle::Automatic;
    bool visible_ = false;
    std::weak_ptr<View> shownIn_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    std::weak_ptr<View> backdrop_;  // over the window while shown; the window holds it
};

}  // namespace ui
