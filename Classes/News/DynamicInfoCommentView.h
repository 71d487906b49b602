/*
 * Declares a screen that keeps its rows, table, paging and reply state in one NewsCommentList and
 * adds the input views around it. The getters for rows, paging, table and reply prefix forward to
 * that list, so the screen holds no second copy that could drift. The item id and the detail are
 * set before the screen is pushed, as DynamicInfoDetailView::commentBtn does.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/News/NewsCommentList.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVQueryMorePromptView3Delegate.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/BlurView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TextViewDelegate.h"

class DynamicInfoDetailView;

// The comments of a news item ("查看评论"), 20 a page: members write comments, reply to others'
// comments, praise them and delete their own. Leaving it reports the count to the detail.
class DynamicInfoCommentView : public IOS7ViewController,
                               public RVQueryMorePromptView3Delegate,
                               public ui::TextViewDelegate {
public:
    ~DynamicInfoCommentView() override;

    void setCellId(std::string id) { cellId_ = std::move(id); }
    void setDetailView(std::weak_ptr<DynamicInfoDetailView> detail) { detailView_ = std::move(detail); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refreshData() override;
    void loadingForMoreData() override;
    void commitBtn();
    void pressAssist(size_t row);
    void cancelBtn();
    void backBtn();

    // Gives a reference to the list's own rows, so what a caller sees changes when the list
    // changes them; copy a row that must outlast a reload.
    const std::vector<ns::Value>& totalArray() const { return list_->rows(); }
    const PagedList& paging() const { return list_->pager().paging(); }
    const std::shared_ptr<ui::TableView>& tableView() const { return list_->table(); }
    const std::shared_ptr<NewsCommentList>& commentList() const { return list_; }
    const std::shared_ptr<UIPlaceHolderTextView>& bottomField() const { return bottomField_; }
    const std::shared_ptr<UIPlaceHolderTextView>& composeView() const { return composeView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busy() const { return busy_; }
    const std::shared_ptr<ui::View>& composePanel() const { return panel_; }
    const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<RVQueryMorePromptView3>& queryMorePromptView() const {
        return list_->pager().queryMorePrompt();
    }
    const std::string& replyStr() const { return list_->reply().prefix(); }

    void textViewDidChange(ui::TextView& view) override;
    bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                 const std::string& replacement) override;

private:
    std::shared_ptr<DynamicInfoCommentView> self();
    std::shared_ptr<ui::TableViewCell> commentCell(ui::TableView& table, size_t row,
                                                   const ns::Value& comment);
    void load(long long page);
    void keyboardWillShow(const ns::Value& info);
    void keyboardWillHide(const ns::Value& info);

    std::string cellId_;
    // Weak, so that this screen does not keep the detail alive; it has to be locked and tested for
    // null at each use.
    std::weak_ptr<DynamicInfoDetailView> detailView_;
    // Built together with the object, so the forwarding getters above have a list to ask even
    // before viewDidLoad has run.
    std::shared_ptr<NewsCommentList> list_ = std::make_shared<NewsCommentList>(20);
    std::string commentId_;

    // The view pointers from here on start out null, and their getters hand out that null until
    // the views have been built.
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
    std::shared_ptr<ui::BlurView> backdrop_;
    std::shared_ptr<ui::View> bottomBar_, panel_;
    std::shared_ptr<UIPlaceHolderTextView> bottomField_, composeView_;
    std::shared_ptr<ui::Button> sendButton_;
};
