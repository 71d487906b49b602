#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/News/NewsReplyTarget.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3Delegate.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TextViewDelegate.h"

// One comment thread ("详细"): the comment on a news item, then its replies, from info.ws
// replyDetail. The member answers a reply or the thread, deletes his own replies and opens the item.
class InfoReplyDetailView : public IOS7ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public RVRefreshDataPromptView3Delegate,
                            public ui::TextViewDelegate,
                            public ui::ActionSheetDelegate {
public:
    ~InfoReplyDetailView() override;

    void setNewsId(std::string id) { newsId_ = std::move(id); }

    void viewDidLoad() override;
    void refreshData() override;
    void sendBtn();
    void clearBtn();
    void infoDetailBtn();
    void backBtn();

    const std::vector<ns::Value>& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<UIPlaceHolderTextView>& field() const { return field_; }
    const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busy() const { return busy_; }
    const std::string& replyStr() const { return reply_.prefix(); }

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void textViewDidBeginEditing(ui::TextView& view) override;
    void textViewDidChange(ui::TextView& view) override;
    void clickedButtonAtIndex(ui::ActionSheet& sheet, long index) override;

private:
    std::shared_ptr<InfoReplyDetailView> self();
    void keyboardWillShow(const ns::Value& info);
    void keyboardWillHide();

    std::string newsId_;
    std::vector<ns::Value> totalArray_;
    NewsReplyTarget reply_;
    bool isDelete_ = false;
    bool sending_ = false;
    ui::Point contentOffset_{};

    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<RVRefreshDataPromptView3> refresh_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
    std::shared_ptr<ui::View> bottomBar_;
    std::shared_ptr<UIPlaceHolderTextView> field_;
    std::shared_ptr<ui::Button> clearButton_, sendButton_;
};
