#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/News/NewsListPager.h"
#include "Classes/News/NewsReplyTarget.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVQueryMorePromptView3Delegate.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/BlurView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TextViewDelegate.h"

class DynamicInfoDetailView;

// The comments of a news item ("查看评论"), 20 a page: members write comments, reply to others'
// comments, praise them and delete their own. Leaving it reports the count to the detail.
class DynamicInfoCommentView : public IOS7ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public RVQueryMorePromptView3Delegate,
                               public ui::TextViewDelegate,
                               public ui::ActionSheetDelegate {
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

    const std::vector<ns::Value>& totalArray() const { return totalArray_; }
    const PagedList& paging() const { return pager_.paging(); }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<UIPlaceHolderTextView>& bottomField() const { return bottomField_; }
    const std::shared_ptr<UIPlaceHolderTextView>& composeView() const { return composeView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busy() const { return busy_; }
    const std::shared_ptr<ui::View>& composePanel() const { return panel_; }
    const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<RVQueryMorePromptView3>& queryMorePromptView() const {
        return pager_.queryMorePrompt();
    }
    const std::string& replyStr() const { return reply_.prefix(); }

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void textViewDidChange(ui::TextView& view) override;
    bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                 const std::string& replacement) override;
    void clickedButtonAtIndex(ui::ActionSheet& sheet, long index) override;

private:
    std::shared_ptr<DynamicInfoCommentView> self();
    void load(long long page);
    void sent(const std::optional<ns::Value>& reply);
    void keyboardWillShow(const ns::Value& info);
    void keyboardWillHide(const ns::Value& info);

    std::string cellId_;
    std::weak_ptr<DynamicInfoDetailView> detailView_;
    std::vector<ns::Value> totalArray_;
    NewsListPager pager_{20};
    bool isDelete_ = false;
    bool sending_ = false;
    std::string commentId_;
    NewsReplyTarget reply_;
    double keyboardHeight_ = 0;
    ui::Point contentOffset_{};

    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
    std::shared_ptr<ui::BlurView> backdrop_;
    std::shared_ptr<ui::View> bottomBar_, panel_;
    std::shared_ptr<UIPlaceHolderTextView> bottomField_, composeView_;
    std::shared_ptr<ui::Button> sendButton_;
};
