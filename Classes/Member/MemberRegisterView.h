#pragma once

#include <memory>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"

// The first registration screen: phone number, password twice and e-mail address, checked here
// and carried to the second screen.
class MemberRegisterView : public IOS7ViewController, public ui::TextFieldDelegate {
public:
    ~MemberRegisterView() override;
    void viewDidLoad() override;

    // The screen to return to after registering (the sign-in screen or the member centre's page).
    std::shared_ptr<ui::ViewController> rootVC() const { return rootVC_.lock(); }
    void setRootVC(std::weak_ptr<ui::ViewController> screen) { rootVC_ = std::move(screen); }

    void keyboardWillShow(const ns::Notification& notification);
    void keyboardWillHide(const ns::Notification& notification);
    static void viewAnimation(const std::shared_ptr<ui::View>& view, ui::Rect frame);
    void registerBtn();
    void backBtn();
    bool textFieldShouldReturn(ui::TextField& field) override;

    const std::shared_ptr<ui::View>& moveView() const { return moveView_; }
    const std::shared_ptr<ui::TextField>& textField1() const { return textField1_; }
    const std::shared_ptr<ui::TextField>& textField2() const { return textField2_; }
    const std::shared_ptr<ui::TextField>& textField3() const { return textField3_; }
    const std::shared_ptr<ui::TextField>& textField4() const { return textField4_; }

private:
    std::shared_ptr<MemberRegisterView> self();

    std::weak_ptr<ui::ViewController> rootVC_;
    std::shared_ptr<ui::View> moveView_;
    std::shared_ptr<ui::TextField> textField1_, textField2_, textField3_, textField4_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
