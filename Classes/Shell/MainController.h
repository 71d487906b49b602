#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/BottomTabbarInfo.h"
#include "Classes/Config/CommonItemInfo.h"
#include "Classes/Config/LumoraPageInfo.h"
#include "Classes/Config/TopNavigationInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/Shell/WapMoveView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Color.h"
#include "Platform/UIKit/Geometry.h"

namespace ns {
struct Notification;
class Timer;
}  // namespace ns
namespace ui {
class Button;
class GestureRecognizer;
class ScrollView;
}  // namespace ui

class BigPicScrollView;
class BottomTabbarView;
class CustomButton;
class LumoraAppDelegate;
class NavHistoryView;
class ProductPagedList;
class RootController;

// One page of the open built app: the top bar area, the scrolling body with the page's items and
// the tab bar area, the page background, and the page's extras (floating recommendation button on
// the main page, the preview bar of a template preview, the swipe that leaves the app).
class MainController : public IOS7ViewController, public WapMoveViewDelegate {
public:
    // A loader draws one page item into the scrolling body and returns the item's bottom edge.
    using Loader = double (MainController::*)(const ns::Value& item);
    // The loader of a module type code; nothing for a code that draws nothing.
    static Loader loaderForModuleType(int moduleType);

    static constexpr const char* kPreviewRefreshNotification = "kAppPreviewRefreshNotification";
    static constexpr const char* kFirstStartKey = "LumoraFirstStart";
    static constexpr const char* kFirstStart2Key = "LumoraFirstStart2";
    static constexpr const char* kRecommendCountKey = "recommendAdcountUserDefaults";

    MainController();
    ~MainController() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Stops and removes the app's movie player.
    void viewDidDisappear(bool animated) override;

    void loadViewWithItem(const ns::Value& item);
    ui::Color getColor(std::string_view text, double alpha) const;
    ns::Array sortArrayByItemZ(const ns::Array& items) const;
    void addGesture();
    void swipeGesture(ui::GestureRecognizer* recognizer);
    void preBackBtn(ui::Button& sender);
    void tapBtn(ui::Button& sender);
    void preRefreshBtn(ui::Button& sender);
    void moreHelpBtn(ui::Button& sender);
    void recommendBtn(ui::Button& sender);
    // The floating More button was tapped: the More screen, presented over the window.
    void wapMoveViewTouchesEnded(WapMoveView& view) override;
    // The ad.ws click report, on a worker thread that holds nothing of the page; appId is taken on
    // the main thread.
    static void recommendCount(const std::string& appId);

    // Buttons and pictures.
    double loadButtonViewWithItem(const ns::Value& item);
    double loadImageViewWithItem(const ns::Value& item);
    double loadTextViewWithItem(const ns::Value& item);
    void nextViewBtn(CustomButton& sender);
    void imageBtnNext(CustomButton& sender);
    void imageViewNext(const std::string& pageId);
    void imageViewBack(ui::Button& sender);
    void smallPicBtn(CustomButton& sender);
    void bigPicTimer(ns::Timer& timer, BigPicScrollView& view);
    // The picture button whose big picture is opening.
    const std::shared_ptr<CustomButton>& smallPicBtn() const { return smallPicBtn_; }
    void setSmallPicBtn(std::shared_ptr<CustomButton> button) { smallPicBtn_ = std::move(button); }
    // Ticks of the big picture's opening.
    int32_t timerCount = 0;

    // Long text, video and audio.
    double loadMoreTextViewWithItem(const ns::Value& item);
    double loadVideoViewWithItem(const ns::Value& item);
    double loadAudioViewWithItem(const ns::Value& item);
    void videoViewFullScreen(CustomButton& sender);
    void videoViewNotFullScreen(CustomButton& sender);
    void playMovieWillEnterFullscreen(const ns::Notification& notification);
    void playMovieWillExitFullscreen(const ns::Notification& notification);
    void playMoviePlaybackDidFinish(const ns::Notification& notification);
    void startPlayBtn(CustomButton& sender);
    // The shared player has finished a track (or its stream has failed).
    void playFinished(const ns::Notification& notification);
    // The audio item button last pressed on this page.
    std::shared_ptr<CustomButton> audioBtn;

    // Component and module loaders: the item is parsed, placed and drawn by its component; module
    // views that are not built yet (the server-backed lists, the member centre, the search bar)
    // leave their area empty.
    double loadTableViewWithItem(const ns::Value& item);
    double loadTableView1WithItem(const ns::Value& item);
    double loadTableView2WithItem(const ns::Value& item);
    double loadTableView3WithItem(const ns::Value& item);
    double loadNineViewWithItem(const ns::Value& item);
    double loadNineView1WithItem(const ns::Value& item);
    double loadNineView2WithItem(const ns::Value& item);
    double loadNineView3WithItem(const ns::Value& item);
    double loadPicGalleryViewWithItem(const ns::Value& item);
    double loadPicGalleryView2WithItem(const ns::Value& item);
    double loadPicGalleryView3WithItem(const ns::Value& item);
    double loadAnimationViewWithItem(const ns::Value& item);
    double load360ViewWithItem(const ns::Value& item);
    double load720ViewWithItem(const ns::Value& item);
    double loadPicTextViewWithItem(const ns::Value& item);
    double loadWebViewWithItem(const ns::Value& item);
    double loadMapViewWithItem(const ns::Value& item);
    double loadDynamicCommitViewWithItem(const ns::Value& item);
    double loadDynamicInfoListViewWithItem(const ns::Value& item);
    double loadDynamicRSSViewWithItem(const ns::Value& item);
    double loadDynamicProductListViewWithItem(const ns::Value& item);
    double loadDynamicProductNineViewWithItem(const ns::Value& item);
    double loadMemberCenterViewWithItem(const ns::Value& item);
    double loadSearchBarViewWithItem(const ns::Value& item);
    double loadMapProViewWithItem(const ns::Value& item);

    // Set by the creator before the view loads.
    std::shared_ptr<LumoraPageInfo> pageInfo;
    std::shared_ptr<TopNavigationInfo> topInfo;
    std::shared_ptr<BottomTabbarInfo> bottomInfo;
    std::shared_ptr<RootController> rootController;
    bool isMainView = false;

    std::shared_ptr<ui::View> topView;
    std::shared_ptr<ui::View> mainView;
    std::shared_ptr<ui::View> bottomView;
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<NavHistoryView> navHistoryView;
    std::shared_ptr<BottomTabbarView> bottomTabbarView;
    double contentHeight = 0;
    std::vector<std::shared_ptr<ui::ViewController>> galleryViews;
    std::shared_ptr<ui::View> preHoverView;
    std::shared_ptr<WapMoveView> moveView;  // the floating More button, when this page made it
    // The page's product list or grid, told each time the page is about to show.
    std::shared_ptr<ProductPagedList> productListView;

    // The size of the start page's splash picture on the content view: a picture wider than the
    // view takes its width; one taller than the view takes its height instead.
    static ui::Size splashSize(ui::Size picture, ui::Size content);

    // Whether this page is the app's start page or its main page.
    bool isStartPage() const;
    bool isMainPage() const;

private:
    std::shared_ptr<MainController> me() {
        return std::static_pointer_cast<MainController>(shared_from_this());
    }
    // Body height; a height of 0 or less reaches down to the body's bottom (never below 0).
    double itemFrameHeight(double y, double h) const;
    // The item's frame; a height of 0 or less is replaced (and written back) by the body's rest.
    ui::Rect itemFrame(CommonItemInfo& info) const;
    void addFloatingButtons();
    void addPreviewBar();
    // The kept recommendation button: this page becomes its target, with this app's wall setting
    // and badge.
    void takeRecommendButton();
    void hideSystemTabBar(bool hidden);
    std::string resourcesDir() const;
    // Video: plays the sender's record in the movie player, full screen or in place, or in the web
    // video screen when the file is not an MP4 movie.
    void playVideo(CustomButton& sender, bool fullScreen);
    // From the page's load until its destruction.
    void observeTrackFinished();
    // On destruction: a local track of this page stops.
    void stopOwnAudio();

    std::shared_ptr<CustomButton> smallPicBtn_;
    std::weak_ptr<LumoraAppDelegate> appDelegate_;
};
