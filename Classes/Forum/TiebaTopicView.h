#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/InklineView.h"
#include "Classes/Forum/TiebaCommentInfo.h"
#include "Classes/Forum/TiebaService.h"
#include "Classes/Forum/TiebaTopicInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/TTUITableViewZoom.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

class TiebaCommentCell;
class TiebaFloorMoreView;
class TiebaGoPageInputView;
class TiebaTopicMoreView;

// One topic: the topic at the head of a table and its floors below, ten to a page, each with its
// first replies. It pages, filters to the author's floors, reverses, jumps to a page, records the
// topic in the browsing history, and carries the topic's actions (like, comment, collect, report,
// delete, open a floor or a picture).
class TiebaTopicView : public IOS7ViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public InklineViewDelegate {
public:
    // initWithInfo:tiebaId:topicId:commentId:
    TiebaTopicView(std::shared_ptr<TiebaInfo> info, std::string tiebaId, std::string topicId,
                   std::optional<std::string> commentId);
    ~TiebaTopicView() override;

    const std::string& tiebaId() const { return tiebaId_; }
    const std::string& topicId() const { return topicId_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Filters, page jump and the refresh after a comment.
    void hostBtn();
    void topicMoreViewReverse();
    void topicMoreViewGoPage();
    void goPageInputDone(int page);
    void addShowTableData();
    void backBtn();

    // Actions.
    void goodBtn();
    void commentBtn();
    void topicMoreBtn();
    void topicMoreViewHidden();
    // A touch on the topic's text opens the comment input.
    void inklineViewTouchEndRun(InklineView& label, const std::shared_ptr<InklineBaseRun>& run) override;
    void topicMoreViewCollect();
    void topicMoreViewReport();
    void moreBtn(const std::string& commentId);
    void hiddenFloorMoreView();
    void replyComment(const std::string& commentId);
    void deleteComment(const std::string& commentId);
    void replyNumBtn(const std::string& commentId);
    void openFloor(const std::string& commentId, int showType);
    void replyLineTouched(const std::string& commentId, int line, int run);
    void delTopicBtn();
    void onPhotoClick(int tag);

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void willDisplayCell(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                         const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

    // What the screen shows.
    const std::shared_ptr<TiebaTopicInfo>& topicInfo() const { return topicInfo_; }
    const std::vector<std::shared_ptr<TiebaCommentInfo>>& commentArray() const { return commentArray_; }
    std::vector<TiebaImgInfo> totalImgArray() const;
    const std::string& commentType() const { return commentType_; }
    const std::string& commentOrder() const { return commentOrder_; }
    // The last page shown.
    int currPage() const { return static_cast<int>(paging_.index()); }
    int floorCount() const { return static_cast<int>(paging_.totalNum()); }
    const std::string& commentNum() const { return commentNum_; }
    const std::shared_ptr<ui::TableView>& commentTableView() const { return commentTableView_; }
    const std::shared_ptr<ui::View>& headerView() const { return header_; }
    const std::shared_ptr<ui::Button>& hostButton() const { return hostBtn_; }
    const std::shared_ptr<ui::Button>& likeButton() const { return goodBtn_; }
    const std::shared_ptr<ui::Button>& commentButton() const { return commentBtn_; }
    const std::shared_ptr<ui::Button>& deleteTopicButton() const { return delTopicBtn_; }
    const std::shared_ptr<TiebaTopicMoreView>& topicMoreView() const { return topicMoreView_; }
    const std::shared_ptr<TiebaFloorMoreView>& floorMoreView() const { return floorMoreView_; }
    std::shared_ptr<TiebaGoPageInputView> goPageInputView() const { return goPageView_.lock(); }

private:
    struct FloorPage;
    std::shared_ptr<TiebaTopicView> me();
    void loadTopic();
    void initBottomView();
    void initTopicView();
    std::shared_ptr<ui::View> buildHeader();
    // A page of floors: plain (topicComment) or located (topicCommentLocation); replace empties the
    // list first. Loads of an earlier filter are dropped when they come back.
    void loadFloors(int page, bool located, bool replace);
    void applyFloors(const FloorPage& page);
    void reloadTable();
    void startFilteredList(int page);
    std::shared_ptr<TiebaCommentInfo> floorById(const std::string& commentId) const;
    int firstPictureTag(const TiebaCommentInfo& floor) const;
    void showLike();
    void refreshDeleteCommentDoneTableData(const std::string& commentId, const TiebaService::Reply& reply);
    void confirm(std::function<void()> onConfirm);
    void deleteReply(const std::string& commentId, int line);
    void pushScreen(const std::shared_ptr<ui::ViewController>& screen, bool animated);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    std::shared_ptr<const TiebaEmoteTable> emoteInfoArray_;
    std::string tiebaId_, topicId_;
    std::optional<std::string> commentId_;
    std::shared_ptr<TiebaTopicInfo> topicInfo_;
    std::vector<std::shared_ptr<TiebaCommentInfo>> commentArray_;
    std::unordered_set<std::string> shownIds_;  // the commentIds of commentArray_, for the merge
    // Row heights by floor, so that a reload lays out only the floors it has not measured yet.
    std::unordered_map<const TiebaCommentInfo*, double> rowHeights_;
    // The gallery place of each floor's first picture, renewed at each reload.
    std::unordered_map<const TiebaCommentInfo*, int> pictureTags_;
    std::string commentType_ = "0", commentOrder_ = "1", commentNum_;
    PagedList paging_{10};  // a filter or a jump starts a new list: its earlier loads are dropped
    bool firstInit_ = true;
    bool loadingTopic_ = false;
    bool loadingMore_ = false;
    std::shared_ptr<ui::View> header_;
    std::shared_ptr<ui::Button> hostBtn_, goodBtn_, commentBtn_, delTopicBtn_;
    std::shared_ptr<ui::ImageView> topBar_;
    std::shared_ptr<ui::TableView> commentTableView_;
    std::shared_ptr<TiebaCommentCell> sizingCell_;
    TTUITableViewZoom tableViewZoomAnimate_;
    std::shared_ptr<TiebaTopicMoreView> topicMoreView_;
    std::shared_ptr<ui::View> topicMoreTapView_;
    std::shared_ptr<TiebaFloorMoreView> floorMoreView_;
    std::weak_ptr<TiebaGoPageInputView> goPageView_;
};
