#pragma once

#include <memory>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/ForumMemberListTable.h"
#include "Classes/Forum/TiebaMyTopicListInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/ViewController.h"

class ForumTopicRowCell;

// The tab "我的主贴" of the member's posts: the topics he started, ten a page; a row opens its topic.
// It loads its first page by itself as soon as it is made.
class TiebaMyTopicTopicView : public ui::View, public ForumMemberListTable<TiebaMyTopicListInfo> {
public:
    // initWithFrame:tiebaInfo:parentController:
    static std::shared_ptr<TiebaMyTopicTopicView> create(ui::Rect frame, std::shared_ptr<TiebaInfo> info,
                                                         std::weak_ptr<ui::ViewController> parent);
    using ui::View::View;

    static TiebaMyTopicListInfo readTopic(const ns::Value& item);

    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

    const std::shared_ptr<ui::TableView>& myTopicTableView() const { return table_; }
    const std::shared_ptr<ui::Button>& noResultBtn() const { return noResult_; }

private:
    std::shared_ptr<ForumTopicRowCell> fill(std::shared_ptr<ForumTopicRowCell> cell, int row);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    std::weak_ptr<ui::ViewController> parent_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Button> noResult_;
    std::shared_ptr<ForumTopicRowCell> sizingCell_;
};
