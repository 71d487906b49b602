#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/View.h"

namespace ui {

// A titled message with buttons: the cancel button is number 0, the others follow in order.
// Shown alerts are recorded on the application.
class AlertView : public View, public Alert {
public:
    static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::string cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles = {});
    AlertView();

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    const std::string& message() const { return message_; }
    void setMessage(std::string m) { message_ = std::move(m); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    // -1 when there is none.
    long cancelButtonIndex() const { return cancelIndex_; }
    long firstOtherButtonIndex() const;

    void show();
    // The delegate hears willDismiss and didDismiss (not clickedButton).
    void dismissWithClickedButtonIndex(long index, bool animated);

    std::string alertTitle() const override { return title_; }
    std::string alertMessage() const override { return message_; }
    std::vector<std::string> buttonTitles() const override { return buttons_; }
    bool isVisible() const override { return visible_; }
    using Alert::chooseButton;
    // clickedButton, willDismiss, then didDismiss, as a tap does.
    bool chooseButton(size_t index) override;

private:
    std::string title_;
    std::string message_;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
    bool visible_ = false;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::weak_ptr<View> backdrop_;  // over the window while shown; the window holds it
};

}  // namespace ui
