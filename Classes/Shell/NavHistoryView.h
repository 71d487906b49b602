#pragma once

#include <memory>
#include <string>

#include "Classes/Config/TopNavigationInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ViewController.h"

class LumoraAppDelegate;
class MainController;

// The top bar of a page: a picture or colour with the page name as title and up to two buttons,
// whose action codes open a page, add the page to the favourites, or go back (left) or to the main
// page (right).
class NavHistoryView : public ui::ViewController {
public:
    // initWithNibName:bundle: with "NavHistoryView" and no bundle.
    static std::shared_ptr<NavHistoryView> create();

    void loadView() override;
    void viewDidLoad() override;

    void backBtn(ui::Control& sender);
    void touchRightBtn(ui::Control& sender);
    // Opens the page of that id (page type "0"); "0" opens nothing.
    void goNextPageView(const std::string& pageId);

    const std::shared_ptr<ui::Label>& navTitle() const { return navTitle_; }
    void setNavTitle(std::shared_ptr<ui::Label> l) { navTitle_ = std::move(l); }
    const std::shared_ptr<ui::Button>& navBackBtn() const { return navBackBtn_; }
    void setNavBackBtn(std::shared_ptr<ui::Button> b) { navBackBtn_ = std::move(b); }
    const std::shared_ptr<ui::ImageView>& navImageView() const { return navImageView_; }
    void setNavImageView(std::shared_ptr<ui::ImageView> v) { navImageView_ = std::move(v); }
    const std::shared_ptr<ui::Button>& rightBtn() const { return rightBtn_; }
    void setRightBtn(std::shared_ptr<ui::Button> b) { rightBtn_ = std::move(b); }
    const std::shared_ptr<TopNavigationInfo>& topNavigationInfo() const { return topNavigationInfo_; }
    void setTopNavigationInfo(std::shared_ptr<TopNavigationInfo> info) {
        topNavigationInfo_ = std::move(info);
    }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    void setMainController(std::weak_ptr<MainController> c) { mainController_ = std::move(c); }

    double pageHeight() const { return pageHeight_; }
    // The strip behind the status bar, above the bar.
    const std::shared_ptr<ui::View>& statusStrip() const { return statusStrip_; }

private:
    struct ButtonStyle {
        const std::string& type;
        const std::string& text;
        const std::string& textColor;
        const std::string& textBold;
        const std::string& textSize;
        const std::string& pic;
    };
    void styleButton(ui::Button& button, const ButtonStyle& style, double barHeight);
    // Code "1" opens the target page, "2" adds this page to the favourites; true when the code
    // and the target page id took the press.
    bool runActionCode(const std::string& flag, const std::string& targetPageId);
    void addToFavorites();
    void goToMainPage();
    std::shared_ptr<ui::Image> picture(const std::string& name) const;
    // The name and id of the page that shows the bar.
    std::string pageName() const;
    std::string pageId() const;

    LumoraAppDelegate* appDelegate_ = nullptr;
    std::shared_ptr<ui::ImageView> navImageView_;
    std::shared_ptr<ui::Label> navTitle_;
    std::shared_ptr<ui::Button> navBackBtn_;
    std::shared_ptr<ui::Button> rightBtn_;
    std::shared_ptr<ui::View> statusStrip_;
    std::shared_ptr<TopNavigationInfo> topNavigationInfo_;
    std::weak_ptr<MainController> mainController_;
    double pageHeight_ = 64;
};
