/*
 * Declares a table screen that acts as its own data source, refresh-header delegate and text-view
 * delegate. The table is fed from one array, totalArray_, while the selected tab is held in
 * orderBy_ and the chosen rating in score_. The compose panel is a view of this same screen,
 * opened and closed through messageViewShow, so writing a comment does not need a second
 * controller.
 */
#pragma once

#include <memory>
#include <optional>

#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RefreshHeaderTableDelegate.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TextViewDelegate.h"

// The member's comment centre: his bought products waiting for a comment ("待评价") and those he
// has commented ("已评价"). A product waiting opens the compose panel (one to three stars, 2 to 150
// characters); a commented one opens the comment's detail.
class ProductCommentCenterView : public IOS7ViewController,
                                 public ui::TableViewDataSource,
                                 public RefreshHeaderTableDelegate,
                                 public ui::TextViewDelegate,
                                 public RVRefreshDataPromptView3Delegate {
public:
    static constexpr size_t kMinLength = 2, kMaxLength = 150;

    void viewDidLoad() override;
    void refreshData() override;
    void tabBtn1();
    void tabBtn2();
    void backBtn();
    // Keeps the row and shows the compose panel.
    void commentOn(const ns::Value& row);
    void messageViewShow(bool show);
    void scoreBtn(int tag);
    // Cancelling goes through messageViewShow(false) and touches nothing else here, so whatever
    // has to happen on closing belongs in messageViewShow.
    void msgCancelBtn() { messageViewShow(false); }
    void msgSendBtn();
    void commentSucced();

    // The count is read straight from totalArray_, so code that changes the array must also have
    // the table reloaded to keep the two in step.
    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(totalArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 80; }
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // Returning false keeps the text view from starting to edit.
    bool textViewShouldBeginEditing(ui::TextView& view) override;

    const ns::Array& totalArray() const { return totalArray_; }
    int orderBy() const { return orderBy_; }
    int score() const { return score_; }
    const std::shared_ptr<ui::View>& messageView() const { return messageView_; }
    const std::shared_ptr<UIPlaceHolderTextView>& msgTextView() const { return msgTextView_; }
    const std::shared_ptr<ui::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<ui::Label>& nonLabel() const { return nonLabel_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    // Tags count from 1 while the array counts from 0: scoreButton(3) reads scoreButtons_[2]. The
    // tag must be 1, 2 or 3, as the index is not checked.
    const std::shared_ptr<ui::Button>& scoreButton(int tag) const {
        return scoreButtons_[static_cast<size_t>(tag - 1)];
    }

private:
    std::shared_ptr<ProductCommentCenterView> self();
    void selectTab(int orderBy);
    void listArrived(int orderBy, const std::optional<ns::Value>& reply);
    void messageViewInit();

    ns::Array totalArray_;
    ns::Value commentDict_;
    int orderBy_ = 0;
    // Starts at 1, so score() is within 1 to 3 before scoreBtn has run. ProductCommentDetailView
    // draws a score of 1 as three stars.
    int score_ = 1;
    bool loading_ = false;
    bool refreshAgain_ = false;
    bool sending_ = false;
    // The view pointers from here down start out null, and their accessors return null until the
    // views have been built.
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Label> nonLabel_;
    std::shared_ptr<CustomButton> tab1_, tab2_;
    std::shared_ptr<ui::View> messageView_;
    std::array<std::shared_ptr<ui::Button>, 3> scoreButtons_;
    std::shared_ptr<ui::Label> scoreLabel_;
    std::shared_ptr<UIPlaceHolderTextView> msgTextView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
