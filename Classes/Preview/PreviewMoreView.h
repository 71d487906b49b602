#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"

class PreviewMainView;
class PreViewLoginView;

// "更多": the platform user's settings: the about page, the client version, the size of the
// downloaded app files and their removal, the push switch and the log-out row.
class PreviewMoreView : public IOS7ViewController, public ui::AlertViewDelegate {
public:
    // Row buttons, by tag.
    static constexpr int kAboutRow = 1;
    static constexpr int kVersionRow = 2;
    static constexpr int kClearRow = 3;
    static constexpr int kUserRow = 4;
    // Dialogs, by tag.
    static constexpr int kClearAlertTag = 1;
    static constexpr int kLogOutAlertTag = 2;
    static constexpr int kUpdateAlertTag = 3;

    // The size text of the clear-cache row: empty for nothing, else "(%.2fM)", "(%.0fK)" or
    // "(%.0fB)" in decimal units.
    static std::string cacheSizeText(uint64_t bytes);

    void setListView(std::weak_ptr<PreviewMainView> v) { listView_ = std::move(v); }
    void setLoginView(std::weak_ptr<PreViewLoginView> v) { loginView_ = std::move(v); }
    void setUserName(std::string v) { userName_ = std::move(v); }
    void setUserPicUrl(std::string v) { userPicUrl_ = std::move(v); }
    const std::string& userName() const { return userName_; }
    const std::string& userPicUrl() const { return userPicUrl_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void loadSubViews();
    void updateCacheSize();
    void itemBtn(ui::Control& sender);
    void pushBtn(ui::Button& sender);
    void updateCheck();
    void clearCache();
    void logOut();
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;
    // Reports the status for the signed-in platform user and this device; the session ends once
    // the platform accepts it, or at once when there is no device token or no user.
    void previewUpdatePushRecordStatus(bool status);
    void backBtn();
    void backBtn2();

    bool pushStatus() const { return pushStatus_; }
    const std::shared_ptr<ui::Label>& cacheSizeLabel() const { return cacheSizeLabel_; }
    const std::shared_ptr<ui::ImageView>& theNewImageView() const { return newImageView_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    const std::shared_ptr<ui::Button>& pushButton() const { return pushButton_; }
    const std::shared_ptr<ui::ImageView>& userPicView() const { return userPicView_; }

private:
    std::shared_ptr<PreviewMoreView> self();
    std::shared_ptr<ui::View> addPanel(double y, double height);
    std::shared_ptr<ui::Button> addRow(const std::shared_ptr<ui::View>& panel, int tag, double y,
                                       const std::string& name, const std::string& arrow);
    // Forgets the signed-in member on this device.
    static void endSession();

    std::weak_ptr<PreviewMainView> listView_;
    std::weak_ptr<PreViewLoginView> loginView_;
    std::string userName_, userPicUrl_;
    bool pushStatus_ = false;

    std::shared_ptr<ui::Label> cacheSizeLabel_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<ui::ImageView> newImageView_;
    std::shared_ptr<ui::Button> pushButton_;
    std::shared_ptr<ui::ImageView> userPicView_;
};
