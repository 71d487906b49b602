#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/News/NewsListPager.h"
#include "Classes/News/NewsReplyTarget.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// The comments of a comments screen in their table, and what the member does with them: choosing
// another member's comment answers it, choosing his own offers to delete it ("删除我的评论"), and
// what he writes goes one send at a time. The screen loads the rows and says how a row looks; after
// a send or a delete the list asks it for the rows again, and after a delete the table keeps its place.
class NewsCommentList : public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::ActionSheetDelegate,
                        public std::enable_shared_from_this<NewsCommentList> {
public:
    // What the screen does for its list.
    struct Screen {
        // The cell and the height of a row.
        std::function<std::shared_ptr<ui::TableViewCell>(ui::TableView& table, size_t row,
                                                         const ns::Value& comment)>
            cell;
        std::function<double(size_t row, const ns::Value& comment)> height;
        // Loads the rows again from the first page.
        std::function<void()> reload;
        // The reply field was emptied to offer a delete (optional).
        std::function<void()> fieldEmptied;
        // The rows before this one (a thread's first comment) are neither answered nor deleted.
        size_t firstChoosableRow = 0;
    };

    explicit NewsCommentList(long long pageSize) : pager_(pageSize) {}

    // The table in the frame, this list its data source and delegate.
    const std::shared_ptr<ui::TableView>& makeTable(ui::Rect frame);
    // The screen's steps, its busy indicator and the field that shows whom a reply answers.
    void setScreen(Screen screen, std::shared_ptr<ui::ActivityIndicatorView> busy,
                   std::shared_ptr<UIPlaceHolderTextView> field);

    NewsListPager& pager() { return pager_; }
    const NewsListPager& pager() const { return pager_; }
    NewsReplyTarget& reply() { return reply_; }
    const NewsReplyTarget& reply() const { return reply_; }
    const std::vector<ns::Value>& rows() const { return rows_; }
    const std::shared_ptr<ui::TableView>& table() const { return table_; }

    // A page of rows arrived: the first replaces the rows (also with none), a further one adds to
    // them. The table shows them, from its top after a first page unless a delete keeps its place.
    void pageArrived(long long page, std::vector<ns::Value> rows);
    // A load ended: the busy indicator stops and the pager's controls are idle again.
    void loadEnded();

    // Whether a send is on its way.
    bool sending() const { return sending_; }
    // Sends the request by info.ws `method` unless a send is on its way. On success the toast says
    // so ("发表评论成功！" or the reply's message), `sent` clears what the member wrote and the rows
    // load again; otherwise the toast says why.
    void send(const std::string& method, const ns::Value& request, std::function<void()> sent);

    // The keyboard `keyboardHeight` high came up on a screen `screenHeight` high: the table remembers
    // its place and the row answered rises above the keyboard.
    void keyboardShown(double keyboardHeight, double screenHeight);
    // The keyboard went: the table goes back to its place and the reply answers nobody.
    void keyboardHidden();

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    // The comment to delete is the one chosen when the member confirmed.
    void clickedButtonAtIndex(ui::ActionSheet& sheet, long index) override;

private:
    const ns::Value* rowAt(const ui::IndexPath& path) const;

    NewsListPager pager_;
    NewsReplyTarget reply_;
    std::vector<ns::Value> rows_;
    Screen screen_;
    bool keepPlace_ = false;
    bool sending_ = false;
    ui::Point placeBeforeKeyboard_{};

    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
    std::shared_ptr<UIPlaceHolderTextView> field_;
};
