/*
 * Declares the controller of one forum's page, which is at once the topic table's data source and
 * delegate and a client of the side drawer. The table callbacks, the button handlers and the
 * loading helpers meet in the same few fields: the topics, the pinned topics, the paging state and
 * the two loading flags. The public accessors read those fields directly, so what they return
 * changes with each load.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/DrawerClient.h"
#include "Classes/Forum/ForumNewMessages.h"
#include "Classes/Forum/TiebaTopTopicInfo.h"
#include "Classes/Forum/TiebaTopicInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/TTUITableViewZoom.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// Both are held only through shared_ptr here, so a forward declaration is enough.
// TTUITableViewZoom is a member by value and needs its full header.
class ForumRefreshHeader;
class TiebaListCell;

// The forum function page: the forum's banner, icon, name and topic count, its pinned topics and its
// topics ten to a page as cards. It sits in the centre of the side drawer, whose menu its menu button
// opens; while it shows it asks every 30 seconds how many new messages the member has.
class TiebaView : public IOS7ViewController,
                  public DrawerClient,
                  public ui::TableViewDataSource,
                  public ui::TableViewDelegate {
public:
    // initWithInfo:
    explicit TiebaView(std::shared_ptr<TiebaInfo> info);
    ~TiebaView() override;
    const std::shared_ptr<TiebaInfo>& info() const { return tiebaInfo_; }

    // The same constant under a second name, so poster and listener cannot drift apart.
    static constexpr const char* kNewMessage = ForumNewMessages::kNotification;
    static constexpr double kCheckInterval = 30;

    void viewDidLoad() override;
    // UIKit calls the appear and disappear pair on each showing, also when a pushed screen is
    // popped, whereas viewDidLoad runs once for a loaded view.
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void backBtn();
    void sendBtn();
    void openRightMenu();
    void freshBtn();
    void topTopicBtn(int index);
    // The card's handlers take the topic's id and not its row, because a row number can point at a
    // different topic once the list has been reloaded.
    void goodBtn(const std::string& topicId);
    void commentNumBtn(const std::string& topicId);
    void miniImagViwOnClick(const std::string& topicId, int index);
    // The refresh button and the first appearance: as if the member had pulled the list down.
    void ViewFreshData();
    void checkNewMessage();
    void updateNewMessageShow(const std::string& count);

    void drawerControllerWillOpen(SideDrawerController& drawer) override;
    void drawerControllerDidClose(SideDrawerController& drawer) override;

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    // UIKit can ask for a row's height before it asks for the cell, so this cannot count on the
    // row's cell existing.
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void willDisplayCell(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                         const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // Comes when the finger lifts; with willDecelerate true the list is still gliding.
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    // UIKit sends this after an animated scroll started by code, not after a drag.
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

    // What the screen shows.
    const std::vector<std::shared_ptr<TiebaTopicInfo>>& topicArray() const { return topicArray_; }
    const std::vector<TiebaTopTopicInfo>& topArray() const { return topArray_; }
    // Taken from the paging state and not from topicArray_, so it can be larger than the number of
    // topics loaded so far.
    int totalCount() const { return static_cast<int>(paging_.totalNum()); }
    // The last page shown.
    int currPage() const { return static_cast<int>(paging_.index()); }
    bool isReloading() const { return reloading_; }
    bool isRefreshSpinning() const;
    const std::shared_ptr<ui::TableView>& topicTableView() const { return topicTableView_; }
    const std::shared_ptr<ui::Button>& messageCount() const { return messageCount_; }
    const std::shared_ptr<ui::Button>& freshButton() const { return freshBtn_; }
    const std::shared_ptr<ui::ImageView>& headView() const { return headView_; }
    const std::shared_ptr<ui::View>& topTopicBox() const { return topTopicBox_; }
    const std::shared_ptr<ui::Label>& totalCountLabel() const { return totalCountLabel_; }
    const std::shared_ptr<ui::Button>& sendButton() const { return sendBtn_; }
    const std::shared_ptr<ui::Button>& menuButton() const { return menuBtn_; }

private:
    // Declared without its members, which suffices for a const reference; its layout can change
    // without touching this header.
    struct Page;
    void initTopView();
    void initTableHeaderView();
    void reloadTableHeaderView();
    void startRefresh();
    void loadPage(int page, bool replace);
    void applyPage(const Page& page);
    void endLoad(bool wasRefresh);
    // Returns shared ownership, so the topic outlives a replacement of topicArray_ for as long as
    // the caller holds it.
    std::shared_ptr<TiebaTopicInfo> topicById(const std::string& topicId) const;
    void pushTopic(const std::string& tiebaId, const std::string& topicId);
    void refreshLikeButtons(const std::string& topicId);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    std::vector<std::shared_ptr<TiebaTopicInfo>> topicArray_;
    // Held by value, unlike the topics above: a reference to an element does not survive a change
    // of the vector.
    std::vector<TiebaTopTopicInfo> topArray_;
    // Ten topics to a page: 25 topics make pages of 10, 10 and 5.
    PagedList paging_{10};
    // Tells the first appearance, which loads the list, from later returns to the page.
    bool firstShow_ = true;
    bool reloading_ = false;  // a refresh runs
    // Kept apart from reloading_, so isReloading() does not report this kind of load.
    bool loadingMore_ = false;
    std::shared_ptr<ns::Timer> checkTimer_;
    // The view pointers start out null, and so do their accessors until the views have been built.
    std::shared_ptr<ui::TableView> topicTableView_;
    std::shared_ptr<ForumRefreshHeader> refreshHeader_;
    std::shared_ptr<ui::ImageView> headView_;
    std::shared_ptr<ui::View> topTopicBox_;
    std::shared_ptr<ui::Label> nameLabel_, totalCountLabel_, tieziLabel_;
    std::shared_ptr<ui::Button> messageCount_, freshBtn_, sendBtn_, menuBtn_;
    std::shared_ptr<ui::ImageView> freshBg_;
    std::shared_ptr<TiebaListCell> sizingCell_;
    TTUITableViewZoom tableViewZoomAnimate_;
};
