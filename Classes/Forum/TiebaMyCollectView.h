#pragma once

#include <memory>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/ForumMemberListTable.h"
#include "Classes/Forum/TiebaMyCollectListInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"

class ForumTopicRowCell;

// The member's collected topics ("我的收藏"), ten a page: a row opens its topic; a swipe, or the
// delete control of the edit mode, takes a topic out of the collection once the member confirmed.
class TiebaMyCollectView : public IOS7ViewController, public ForumMemberListTable<TiebaMyCollectListInfo> {
public:
    // initWithInfo:
    explicit TiebaMyCollectView(std::shared_ptr<TiebaInfo> info) : tiebaInfo_(std::move(info)) {}

    static TiebaMyCollectListInfo readCollect(const ns::Value& item);
    // The row's title: the topic's title, else its text, else a placeholder.
    static std::string shownTitle(const TiebaMyCollectListInfo& topic);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void editBtn();
    void finishBtn();
    void backBtn();

    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                            const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

    const std::shared_ptr<ui::TableView>& collectTableView() const { return table_; }
    const std::shared_ptr<ui::Button>& noResultBtn() const { return noResult_; }
    const std::shared_ptr<ui::Button>& editButton() const { return editBtn_; }
    const std::shared_ptr<ui::Button>& finishButton() const { return finishBtn_; }

private:
    void initTopView();
    void submitDeleteCollect(const std::shared_ptr<TiebaMyCollectListInfo>& topic);
    std::shared_ptr<ForumTopicRowCell> fill(std::shared_ptr<ForumTopicRowCell> cell, int row);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    bool firstShow_ = true;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Button> noResult_, editBtn_, finishBtn_;
    std::shared_ptr<ForumTopicRowCell> sizingCell_;
};
