#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/ForumMemberListTable.h"
#include "Classes/Forum/InklineLabel.h"
#include "Classes/Forum/TiebaMyMessageListInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"

class TiebaInputView;
class TiebaMyMessageCell;

// What others wrote in answer to the member ("回复我的"), ten a page: a row opens the topic at the
// floor, or the floor at the reply; its button opens the reply input to answer the author. The
// messages count as read once the first page has been shown.
class TiebaMyMessageView : public IOS7ViewController, public ForumMemberListTable<TiebaMyMessageListInfo> {
public:
    // initWithInfo:
    explicit TiebaMyMessageView(std::shared_ptr<TiebaInfo> info) : tiebaInfo_(std::move(info)) {}

    static TiebaMyMessageListInfo readMessage(const ns::Value& item);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void replyBtn(int row);
    // Opens the reply input to answer the message, its text " 回复 <name>：" when a name is given.
    void callInputViewWithText(const std::optional<std::string>& name, const TiebaMyMessageListInfo& message);
    void backBtn();

    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

    const std::shared_ptr<ui::TableView>& myMessageTableView() const { return table_; }
    const std::shared_ptr<ui::Button>& noResultBtn() const { return noResult_; }
    const std::shared_ptr<TiebaInputView>& tiebaInputView() const { return tiebaInputView_; }

private:
    void initNoResultView();
    std::shared_ptr<TiebaMyMessageCell> fill(std::shared_ptr<TiebaMyMessageCell> cell, int row);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    bool firstShow_ = true;
    std::shared_ptr<const TiebaEmoteTable> emoteInfoArray_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Button> noResult_;
    std::shared_ptr<TiebaMyMessageCell> sizingCell_;
    std::shared_ptr<TiebaInputView> tiebaInputView_;
};
