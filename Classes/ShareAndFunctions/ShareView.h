#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/MessageComposeViewController.h"
#include "Platform/UIKit/View.h"

namespace ui {
class Button;
class Label;
class ViewController;
}  // namespace ui

// The share sheet over a screen: hidden until shareContentViewMoveUp slides its six channels
// (WeChat friends and moments, Weibo, Qzone, SMS, copy link) and its close button in; a channel
// hands the values set last to its service and slides the sheet away.
class ShareView : public ui::View, public ui::MessageComposeViewControllerDelegate {
public:
    static constexpr double kShareContentHeight = 340;
    static constexpr double kOffset = 220;
    // How much further than its button a label travels.
    static constexpr double kLabelExtra = 23;
    // A WeChat thumbnail longer than this goes as the application icon instead.
    static constexpr size_t kMaxThumbnailBytes = 32000;
    // How long the thumbnail fetch may take before the share goes without it.
    static constexpr double kThumbnailTimeout = 10;

    // initWithFrame:
    static std::shared_ptr<ShareView> create(ui::Rect frame);
    explicit ShareView(ui::Rect frame);

    void setViewController(std::weak_ptr<ui::ViewController> controller) {
        viewController_ = std::move(controller);
    }
    std::shared_ptr<ui::ViewController> viewController() const { return viewController_.lock(); }
    void setBlurView(std::weak_ptr<ui::View> view) { blurView_ = std::move(view); }
    std::shared_ptr<ui::View> blurView() const { return blurView_.lock(); }

    void setShareText(std::string text) { shareText_ = std::move(text); }
    void setShareTitle(std::string text) { shareTitle_ = std::move(text); }
    void setShareDesription(std::string text) { shareDesription_ = std::move(text); }
    void setShareUrl(std::string text) { shareUrl_ = std::move(text); }
    void setShareImageUrl(std::string text) { shareImageUrl_ = std::move(text); }
    void setShareMsgID(std::string text) { shareMsgID_ = std::move(text); }
    void setShareImage(std::shared_ptr<const ui::Image> image) { shareImage_ = std::move(image); }
    const std::string& shareText() const { return shareText_; }
    const std::string& shareTitle() const { return shareTitle_; }
    const std::string& shareDesription() const { return shareDesription_; }
    const std::string& shareUrl() const { return shareUrl_; }
    const std::string& shareImageUrl() const { return shareImageUrl_; }
    const std::string& shareMsgID() const { return shareMsgID_; }

    void shareContentViewMoveUp();
    void shareContentViewMoveDown();
    void viewHidden();
    void commonAnimationsInButton(const std::shared_ptr<ui::Button>& button,
                                  const std::shared_ptr<ui::Label>& label, double delay);
    void commonAnimationsOutButton(const std::shared_ptr<ui::Button>& button,
                                   const std::shared_ptr<ui::Label>& label, double delay);

    void weixinBtn();
    void friendsBtn();
    void sinaBtn();
    void qzoneBtn();
    void smsBtn();
    void copyLink();
    void cancelBtn();

    // The toast of the QQ service's answer.
    static void handleSendResult(int code);
    // The toast text of a QQ answer; nullptr for a code that shows nothing.
    static const char* sendResultText(int code);
    void sendSMS(const std::string& body, const std::string& phoneNo, const std::string& alertMsg);
    void messageComposeViewController(ui::MessageComposeViewController& composer,
                                      ui::MessageComposeResult result) override;

    // The thumbnail bytes of a WeChat share: the picture at the address, or the application icon
    // when it is longer than kMaxThumbnailBytes; empty without an address or when the fetch fails.
    // Blocks on the fetch: call it off the main thread.
    static std::string thumbnailBytes(const std::string& imageUrl);
    // The bytes of the application package's icon.
    static std::string applicationIconBytes();

    const std::shared_ptr<ui::View>& shareContentView() const { return shareContentView_; }
    const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<ui::Button>& weixinButton() const { return weixinBtn_; }
    const std::shared_ptr<ui::Button>& friendsButton() const { return friendsBtn_; }
    const std::shared_ptr<ui::Button>& sinaButton() const { return sinaBtn_; }
    const std::shared_ptr<ui::Button>& qzoneButton() const { return qzoneBtn_; }
    const std::shared_ptr<ui::Button>& smsButton() const { return smsBtn_; }
    const std::shared_ptr<ui::Button>& copyButton() const { return copyBtn_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancelBtn_; }

private:
    std::shared_ptr<ShareView> me() { return std::static_pointer_cast<ShareView>(shared_from_this()); }
    void build();
    std::shared_ptr<ui::Button> addChannel(double x, double y, const std::string& picture,
                                           const std::string& title, std::shared_ptr<ui::Label>& label,
                                           void (ShareView::*action)());
    void sendToWeChat(int scene);

    std::weak_ptr<ui::ViewController> viewController_;
    std::weak_ptr<ui::View> blurView_;
    std::string shareText_;
    std::string shareTitle_;
    std::string shareDesription_;
    std::string shareUrl_;
    std::string shareImageUrl_;
    std::string shareMsgID_;
    std::shared_ptr<const ui::Image> shareImage_;

    std::shared_ptr<ui::View> shareContentView_;
    std::shared_ptr<ui::Label> tipLabel_;
    std::shared_ptr<ui::Button> weixinBtn_, friendsBtn_, sinaBtn_, qzoneBtn_, smsBtn_, copyBtn_, cancelBtn_;
    std::shared_ptr<ui::Label> weixinLabel_, friendsLabel_, sinaLabel_, qzoneLabel_, smsLabel_, copyLabel_;
};
