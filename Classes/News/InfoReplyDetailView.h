/*
 * Declares the thread screen as a thin shell around a shared comment list, which holds the rows,
 * the table and the reply target. The screen itself keeps the thread id and the reply bar. Several
 * accessors read straight through to the list, so they show its current state.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/News/NewsCommentList.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3Delegate.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TextViewDelegate.h"

// One comment thread ("详细"): the comment on a news item, then its replies, from info.ws
// replyDetail. The member answers a reply or the thread, deletes his own replies and opens the item.
class InfoReplyDetailView : public IOS7ViewController,
                            public RVRefreshDataPromptView3Delegate,
                            public ui::TextViewDelegate {
public:
    ~InfoReplyDetailView() override;

    // Call before the view loads. The value is sent as "pid" and so must be a thread's id, despite
    // the name.
    void setNewsId(std::string id) { newsId_ = std::move(id); }

    void viewDidLoad() override;
    void refreshData() override;
    // Does nothing while a reply is under way or the login check fails, and shows a toast when no
    // rows are loaded.
    void sendBtn();
    void clearBtn();
    void infoDetailBtn();
    void backBtn();

    // Row 0 is the comment itself and the replies follow; the reference is to the list's own rows.
    const std::vector<ns::Value>& totalArray() const { return list_->rows(); }
    const std::shared_ptr<ui::TableView>& tableView() const { return list_->table(); }
    const std::shared_ptr<NewsCommentList>& commentList() const { return list_; }
    const std::shared_ptr<UIPlaceHolderTextView>& field() const { return field_; }
    const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busy() const { return busy_; }
    // Empty when the next reply goes to the thread and not to a chosen row.
    const std::string& replyStr() const { return list_->reply().prefix(); }

    void textViewDidBeginEditing(ui::TextView& view) override;
    void textViewDidChange(ui::TextView& view) override;

private:
    // Works once a shared_ptr owns the screen, so not in the constructor.
    std::shared_ptr<InfoReplyDetailView> self();
    std::shared_ptr<ui::TableViewCell> replyCell(ui::TableView& table, size_t row, const ns::Value& record);
    void keyboardWillShow(const ns::Value& info);
    void keyboardWillHide();

    std::string newsId_;
    // The thread comes whole in one page.
    std::shared_ptr<NewsCommentList> list_ = std::make_shared<NewsCommentList>(1);

    // Also handed to list_ in viewDidLoad, so both refer to the same indicator.
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
    std::shared_ptr<ui::View> bottomBar_;
    std::shared_ptr<UIPlaceHolderTextView> field_;
    // Hidden except while the field is being edited; the send button is enabled by text in the
    // field.
    std::shared_ptr<ui::Button> clearButton_, sendButton_;
};
