#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/InklineView.h"
#include "Classes/Forum/ReplyRichTextView.h"
#include "Classes/Forum/TiebaCommentInfo.h"
#include "Classes/Forum/TiebaFloorMoreView.h"
#include "Classes/Forum/TiebaReplyInfo.h"
#include "Classes/Forum/TiebaService.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// One floor in full with all its replies below, ten to a page: the member answers the floor or a
// reply, deletes his own replies, opens the pictures, and, when he came from outside the topic,
// opens the topic.
class TiebaReplyView : public IOS7ViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public InklineViewDelegate,
                       public ReplyRichTextViewDelegate {
public:
    // initWithInfo:commentInfo:showType:needLoadAll:
    TiebaReplyView(std::shared_ptr<TiebaInfo> info, std::shared_ptr<TiebaCommentInfo> commentInfo,
                   int showType, bool needLoadAll);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // The pop-up goes and the input closes.
    void viewWillDisappear(bool animated) override;

    void addShowTableData();
    // Opens the reply input: to the floor (no name, no reply id) or to a reply.
    void callInputViewWithText(const std::optional<std::string>& name,
                               const std::optional<std::string>& replyId);
    void replyTouched(const std::string& replyId, int run);
    // The floor's text opens the input to the floor; a reply line, by the run touched, deletes the
    // reply or answers it.
    void inklineViewTouchEndRun(InklineView& label, const std::shared_ptr<InklineBaseRun>& run) override;
    void replyRichTextViewTouchEndRun(ReplyRichTextView& label,
                                      const std::shared_ptr<InklineBaseRun>& run) override;
    void goTopicBtn();
    // The floor's "more" button: slides the pop-up out from behind it, or back when it shows.
    void floorMoreBtn();
    void hiddenFloorMoreView();
    // The pop-up's reply button: answers the floor.
    void replyComment();

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void willDisplayCell(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                         const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

    const std::shared_ptr<TiebaCommentInfo>& commentInfo() const { return commentInfo_; }
    const std::vector<TiebaReplyInfo>& replyArray() const { return replyArray_; }
    // The last reply page shown.
    int currPage() const { return static_cast<int>(paging_.index()); }
    int floorCount() const { return static_cast<int>(paging_.totalNum()); }
    const std::shared_ptr<ui::Label>& topLabel() const { return topLabel_; }
    const std::shared_ptr<ui::Button>& goTopicButton() const { return goTopicBtn_; }
    const std::shared_ptr<ui::TableView>& replyTableView() const { return replyTableView_; }
    const std::shared_ptr<ui::View>& commentDetailView() const { return commentDetailView_; }
    const std::shared_ptr<ui::Button>& floorMoreButton() const { return floorMoreBtn_; }
    const std::shared_ptr<TiebaFloorMoreView>& floorMoreView() const { return floorMoreView_; }

private:
    struct ReplyPage;
    std::shared_ptr<TiebaReplyView> me();
    void loadDetail();
    void initCommentView();
    void loadReplies(int page, bool located);
    void applyReplies(const ReplyPage& page);
    void deleteReply(const std::string& replyId);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    std::shared_ptr<TiebaCommentInfo> commentInfo_;
    std::shared_ptr<const TiebaEmoteTable> emoteInfoArray_;
    int showType_ = 0;
    bool needed_ = false;
    bool firstInit_ = true;
    bool loadingMore_ = false;
    PagedList paging_{10};
    std::vector<TiebaReplyInfo> replyArray_;
    std::shared_ptr<ui::Label> topLabel_;
    std::shared_ptr<ui::Button> goTopicBtn_;
    std::shared_ptr<ui::View> commentDetailView_;
    std::shared_ptr<ui::TableView> replyTableView_;
    std::shared_ptr<ui::Button> floorMoreBtn_;
    // Made on first use and kept; in the header only while it shows.
    std::shared_ptr<TiebaFloorMoreView> floorMoreView_;
};
