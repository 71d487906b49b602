#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Member/CountdownButton.h"
#include "Classes/Member/SMSFormView.h"
#include "Classes/Member/SMSRequestSend.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ProgressHUD.h"

// The frame that the four SMS account screens share: the member top bar with a regular title, the
// field block, the submit button in the member bar colour, the code button of the SMS code row and
// the eye button of the password row; and the road of their one service call.
class SMSScreen : public IOS7ViewController {
public:
    static constexpr double kFormTop = 79;
    static constexpr const char* kWaitText = "请稍后...";

    double winWidth() const { return winWidth_; }
    const std::shared_ptr<SMSFormView>& form() const { return form_; }
    const std::shared_ptr<ui::Button>& submitButton() const { return submitButton_; }
    const std::shared_ptr<CountdownButton>& codeButton() const { return codeButton_; }
    const std::shared_ptr<ui::Button>& eyeButton() const { return eyeButton_; }
    const std::shared_ptr<ui::ProgressHUD>& progressView() const { return progress_; }
    const std::shared_ptr<SMSRequestSend>& requestSend() const { return requestSend_; }

    // The eye button: the password shows in clear while it is selected.
    void showPsdBtn();
    // The code button: an SMS code for the phone field's number.
    void smsRequestBtn();
    // Every field gives up the keyboard, then the screen is popped.
    void backBtn();

protected:
    // The rows of the form, and where the form stands.
    void buildFrame(const std::string& title, const std::string& leftPicture,
                    std::function<void()> leftAction, const std::vector<SMSFormCellInfo>& rows,
                    double formTop = kFormTop);
    void addSubmitButton(const std::string& title, std::function<void()> action);
    void addCodeButton(int row, SMSRequestSend::PhoneCheckType checkType);
    void addEyeButton(int row);
    std::shared_ptr<ui::TextField> field(int row) const { return form_->field(row); }
    // The 44-point strip of the top bar.
    const std::shared_ptr<ui::View>& topStrip() const { return topStrip_; }
    void resignFields();

    // Calls the method of sms.ws on a worker under the progress view; on the main thread, the reply
    // goes to `replied`, or "网络连接失败！" shows when there is none. While one call is on its way
    // another submission does nothing.
    void submit(const std::string& method, const ns::Value& request,
                std::function<void(const ns::Value& reply)> replied);

    double winWidth_ = 0;

private:
    std::shared_ptr<ui::View> topStrip_;
    std::shared_ptr<SMSFormView> form_;
    std::shared_ptr<ui::Button> submitButton_;
    std::shared_ptr<CountdownButton> codeButton_;
    std::shared_ptr<ui::Button> eyeButton_;
    int passwordRow_ = -1;
    SMSRequestSend::PhoneCheckType checkType_ = SMSRequestSend::Registration;
    std::shared_ptr<ui::ProgressHUD> progress_;
    std::shared_ptr<SMSRequestSend> requestSend_;
};
