#pragma once

#include <memory>
#include <string>

#include "Classes/Config/BottomTabbarInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ScrollView.h"

class LumoraAppDelegate;
class MainController;

// The tab bar a page draws at its bottom edge: a row of item buttons that share the width (fixed
// mode) or scroll sideways between two arrows. The selected item and the scroll position live in
// the app delegate so that every page of the tab bar shows the bar alike.
class BottomTabbarView : public ui::View, public ui::ScrollViewDelegate {
public:
    // initWithFrame:bottomTabbarInfo:mainController:
    static std::shared_ptr<BottomTabbarView> create(ui::Rect frame, std::shared_ptr<BottomTabbarInfo> info,
                                                    std::weak_ptr<MainController> mainController);
    explicit BottomTabbarView(ui::Rect frame);

    // The page's view appears: the items go back to the kept scroll position.
    void viewWillAppear();
    void tabPressed(ui::Control& button);
    void tabbarSelectedIndex(long index);
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // Does nothing.
    void button(ui::Control& sender) {}

    const std::shared_ptr<BottomTabbarInfo>& tabbarInfo() const { return tabbarInfo_; }
    void setTabbarInfo(std::shared_ptr<BottomTabbarInfo> info) { tabbarInfo_ = std::move(info); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    void setMainController(std::weak_ptr<MainController> c) { mainController_ = std::move(c); }
    const std::string& bodyPageID() const { return bodyPageID_; }
    void setBodyPageID(std::string id) { bodyPageID_ = std::move(id); }
    const std::string& bodyTempleteID() const { return bodyTempleteID_; }
    void setBodyTempleteID(std::string id) { bodyTempleteID_ = std::move(id); }

    const std::shared_ptr<ui::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& leftButton() const { return leftButton_; }
    const std::shared_ptr<ui::Button>& rightButton() const { return rightButton_; }
    long curItemCount() const { return curItemCount_; }
    double itemWidth() const { return itemWidth_; }
    double itemHeight() const { return itemHeight_; }
    double slipWidth() const { return slipWidth_; }

private:
    void build();
    void addItem(size_t index, const BottomTabbarItemInfo& item);
    // A picture of the client resource directory; nothing for an empty or unusable name.
    std::shared_ptr<ui::Image> picture(const std::string& name) const;

    LumoraAppDelegate& appDelegate_;
    std::shared_ptr<BottomTabbarInfo> tabbarInfo_;
    std::weak_ptr<MainController> mainController_;
    std::shared_ptr<ui::ImageView> bgImageView_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Button> leftButton_;
    std::shared_ptr<ui::Button> rightButton_;
    long curItemCount_ = 0;
    double itemWidth_ = 0;
    double itemHeight_ = 0;
    double slipWidth_ = 0;
    std::string bodyPageID_;
    std::string bodyTempleteID_;
};
