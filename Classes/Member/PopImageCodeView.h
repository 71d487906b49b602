#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/View.h"

// Receives the picture code typed into the panel.
class PopImageCodeViewDelegate {
public:
    virtual ~PopImageCodeViewDelegate() = default;
    virtual void imageCodeViewConfirm(const std::string& code) {}
};

// The picture-code panel over an SMS screen: a dimmed backdrop and, on the keyboard, a white box
// with the picture of sms.ws getImageCode and a field for its code. Whatever closes the keyboard
// closes the panel.
class PopImageCodeView : public ui::View, public ui::GestureRecognizerDelegate {
public:
    static constexpr double kBoxHeight = 100;

    // initWithFrame:superView: the backdrop goes on the screen's content view (superView); the
    // caller adds the panel above it. The first picture is asked for at once.
    static std::shared_ptr<PopImageCodeView> create(ui::Rect frame,
                                                    const std::shared_ptr<ui::View>& superView);
    using ui::View::View;
    ~PopImageCodeView() override;

    void setDelegate(std::weak_ptr<PopImageCodeViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void cancelBtn();
    void confirmBtn();
    void imageCodeShwoBtn();
    void tapGesture();
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Point location) override;
    void keyboardWillShow(const ns::Notification& notification);
    void keyboardWillHide(const ns::Notification& notification);
    void viewHidden();
    // Worker: sms.ws getImageCode with {appId}; the picture's address, empty when none came.
    static std::string getImageCodeWS(const std::string& appId);
    void refreshImageCode(const std::string& url);

    void didMoveToWindow() override;

    const std::shared_ptr<ui::View>& blurView() const { return blurView_; }
    const std::shared_ptr<ui::View>& inputBoxView() const { return inputBoxView_; }
    const std::shared_ptr<ui::TextField>& textField() const { return textField_; }
    const std::shared_ptr<ui::Button>& imageCodeButton() const { return imageCodeShwoBtn_; }

private:
    std::shared_ptr<PopImageCodeView> self();
    void initInputBoxView();
    void startLoadingPicture();

    std::weak_ptr<PopImageCodeViewDelegate> delegate_;
    std::shared_ptr<ui::View> blurView_;
    std::shared_ptr<ui::View> inputBoxView_;
    std::shared_ptr<ui::TextField> textField_;
    std::shared_ptr<ui::Button> imageCodeShwoBtn_;
    bool focused_ = false;
};
