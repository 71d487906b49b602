#pragma once

#include <memory>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/ForumMemberListTable.h"
#include "Classes/Forum/InklineView.h"
#include "Classes/Forum/TiebaMyReplyListInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/ViewController.h"

class TiebaMyReplyCell;

// The tab "我的回贴" of the member's posts: the topics he wrote floors or replies in, ten a page, as
// cards. The title box opens the topic; one of his texts opens the topic at that floor, or the
// floor at that reply. It loads its first page by itself as soon as it is made.
class TiebaMyTopicReplyView : public ui::View,
                              public ForumMemberListTable<TiebaMyReplyListInfo>,
                              public InklineViewDelegate {
public:
    // initWithFrame:tiebaInfo:parentController:
    static std::shared_ptr<TiebaMyTopicReplyView> create(ui::Rect frame, std::shared_ptr<TiebaInfo> info,
                                                         std::weak_ptr<ui::ViewController> parent);
    using ui::View::View;

    static TiebaMyReplyListInfo readTopic(const ns::Value& item);

    void myReplyTitleBtn(int row);
    void inklineViewTouchEndRun(InklineView& label, const std::shared_ptr<InklineBaseRun>& run) override;

    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

    const std::shared_ptr<ui::TableView>& myReplyTableView() const { return table_; }
    const std::shared_ptr<ui::Button>& noResultBtn() const { return noResult_; }

private:
    double fill(TiebaMyReplyCell& cell, const ui::IndexPath& path);
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    std::weak_ptr<ui::ViewController> parent_;
    std::shared_ptr<const TiebaEmoteTable> emoteInfoArray_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Button> noResult_;
    std::shared_ptr<TiebaMyReplyCell> sizingCell_;
};
