#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/View.h"

namespace ui {
class ViewController;
}

// The share sheet over a screen: hidden until shareContentViewMoveUp shows it (with the blurred
// backdrop) for the values set last.
class ShareView : public ui::View {
public:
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
    const std::string& shareText() const { return shareText_; }
    const std::string& shareTitle() const { return shareTitle_; }
    const std::string& shareDesription() const { return shareDesription_; }
    const std::string& shareUrl() const { return shareUrl_; }

    void shareContentViewMoveUp();

private:
    std::weak_ptr<ui::ViewController> viewController_;
    std::weak_ptr<ui::View> blurView_;
    std::string shareText_;
    std::string shareTitle_;
    std::string shareDesription_;
    std::string shareUrl_;
};
