#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Member/MemberInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TextField.h"

// The second registration screen: nickname, sex and the picture code of member.ws getCode, then
// member.ws registerNew. A registration signs the member in and closes back to rootVC.
class MemberRegisterView2 : public IOS7ViewController {
public:
    // initWithInfo:
    explicit MemberRegisterView2(MemberInfo info) : memberInfo_(std::move(info)) {}
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    std::shared_ptr<ui::ViewController> rootVC() const { return rootVC_.lock(); }
    void setRootVC(std::weak_ptr<ui::ViewController> screen) { rootVC_ = std::move(screen); }

    void initTopView();
    void initMainView();
    // Worker: member.ws getCode with {appId}; the code picture's address, empty when none came.
    static std::string loadVerifyCode(const std::string& appId);
    void refreshVerifyCode(const std::string& url);
    void codeBtn();
    void boyBtn();
    void girlBtn();
    void registerBtn();
    // The reply of member.ws registerNew, on the main thread.
    void registerCommit(const std::optional<ns::Value>& reply);
    void registerSucced(const ns::Value& reply);
    void backBtn();

    const MemberInfo& memberInfo() const { return memberInfo_; }
    const std::shared_ptr<ui::TextField>& nickNameText() const { return nickNameText_; }
    const std::shared_ptr<ui::TextField>& codeText() const { return codeText_; }
    const std::shared_ptr<ui::Button>& codeButton() const { return codeBtn_; }
    const std::shared_ptr<ui::Button>& boyButton() const { return boyBtn_; }
    const std::shared_ptr<ui::Button>& girlButton() const { return girlBtn_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

private:
    std::shared_ptr<MemberRegisterView2> self();
    void startLoadingCode();

    MemberInfo memberInfo_;
    std::weak_ptr<ui::ViewController> rootVC_;
    std::shared_ptr<ui::TextField> nickNameText_, codeText_;
    std::shared_ptr<ui::Button> codeBtn_, boyBtn_, girlBtn_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    bool sending_ = false;
};
