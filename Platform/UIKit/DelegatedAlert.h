#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/AlertFace.h"
#include "Platform/UIKit/View.h"

namespace ui {

// What alert views and action sheets share: a title and numbered buttons, a weakly held delegate
// told of the chosen button, and a backdrop of their own over the key window while shown. Self is
// the class the delegate hears about.
template <class Self, class Delegate>
class DelegatedAlert : public View, public Alert {
public:
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    void setDelegate(std::weak_ptr<Delegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<Delegate> delegate() const { return delegate_.lock(); }
    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    // -1 when there is none.
    long cancelButtonIndex() const { return cancelIndex_; }

    // The delegate hears willDismiss and didDismiss (not clickedButton).
    void dismissWithClickedButtonIndex(long index, bool animated);

    std::string alertTitle() const override { return title_; }
    std::vector<std::string> buttonTitles() const override { return buttons_; }
    bool isVisible() const override { return visible_; }
    using Alert::chooseButton;
    // clickedButton, willDismiss, then didDismiss, as a tap does.
    bool chooseButton(size_t index) override;

protected:
    explicit DelegatedAlert(Rect frame) : View(frame) {}
    void setCancelButtonIndex(long i) { cancelIndex_ = i; }
    // Puts this on a backdrop over the key window and records it on the application; nothing when
    // it is shown already. The cancel button is drawn as one, and so is the destructive one.
    void showOverKeyWindow(AlertFace::Kind kind, long destructiveIndex);

private:
    std::string title_;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
    bool visible_ = false;
    std::weak_ptr<Delegate> delegate_;
    std::weak_ptr<View> backdrop_;  // over the window while shown; the window holds it
};

}  // namespace ui
