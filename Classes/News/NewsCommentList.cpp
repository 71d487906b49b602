/*
 * Keeps the comment rows of one screen, feeds them to the table and runs the member's replies and
 * deletions. The screen makes the table, hands over its callbacks and attaches the pager before
 * the first page arrives, since the code uses these unchecked. Loaded pages come in through
 * pageArrived and then loadEnded. A successful send or delete asks the screen to reload, which
 * leads back to pageArrived.
 */
#include "Classes/News/NewsCommentList.h"

#include "Classes/News/NewsComment.h"
#include "Classes/News/NewsListTable.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/UIKit/ActionSheet.h"

const std::shared_ptr<ui::TableView>& NewsCommentList::makeTable(ui::Rect frame) {
    // shared_from_this needs the list to be owned by a shared_ptr already, which is why the table
    // is made here and not in the constructor.
    auto me = shared_from_this();
    table_ = NewsListTable::create(frame, me, me);
    return table_;
}

void NewsCommentList::setScreen(Screen screen, std::shared_ptr<ui::ActivityIndicatorView> busy,
                                std::shared_ptr<UIPlaceHolderTextView> field) {
    screen_ = std::move(screen);
    busy_ = std::move(busy);
    field_ = std::move(field);
}

void NewsCommentList::pageArrived(long long page, std::vector<ns::Value> rows) {
    // Cleared even when the new page is empty, so rows of an earlier load do not linger.
    if (page == 1) rows_.clear();
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    pager_.refreshPrompt()->setActive(true);
    table_->reloadData();
    // The flag serves one arrival: the reload after a delete uses it up, and the next first page
    // scrolls to the top again.
    if (keepPlace_)
        keepPlace_ = false;
    else if (page == 1)
        table_->setContentOffset({0, 0}, true);
}

void NewsCommentList::loadEnded() {
    busy_->stopAnimating();
    // Passes the present row count, so this belongs after pageArrived: with 40 comments in total
    // and the second page of 20 added, 40 is what stops further loads.
    pager_.loadEnded(rows_.size());
}

void NewsCommentList::send(const std::string& method, const ns::Value& request, std::function<void()> sent) {
    // A second tap during a send is dropped without a toast. The flag is released first thing in
    // the completion, whatever the outcome, or no later send could start.
    if (sending_) return;
    sending_ = true;
    NewsLook::startBusy(busy_);
    ScreenWork::run(
        shared_from_this(), [method, request] { return ServiceReply::call("info.ws", method, request); },
        [sent = std::move(sent)](NewsCommentList& me, const std::optional<ns::Value>& reply) {
            me.sending_ = false;
            // Stopped first: a reload starts it again until its page arrives.
            me.busy_->stopAnimating();
            if (!reply) {
                NewsLook::toastTop(ServiceReply::kNetworkFailure);
            } else if (ServiceReply::succeeded(*reply)) {
                NewsLook::toastTop(ServiceReply::message(*reply, "发表评论成功！"));
                // Runs on success alone, so after a failure the member's text is still there to
                // send again.
                sent();
                me.screen_.reload();
            } else {
                NewsLook::toastTop(ServiceReply::message(*reply, "发表评论失败！"));
            }
        });
}

void NewsCommentList::keyboardShown(double keyboardHeight, double screenHeight) {
    // Saved before the row is lifted; afterwards the offset would already be the shifted one and
    // keyboardHidden would return to the wrong place.
    placeBeforeKeyboard_ = table_->contentOffset();
    const int row = reply_.row();
    // The rows may have been replaced since the member chose one, so the row is checked against
    // the present count before the table is moved.
    if (row >= static_cast<int>(screen_.firstChoosableRow) && row < static_cast<int>(rows_.size()))
        NewsListTable::liftRowAboveKeyboard(*table_, row, keyboardHeight, screenHeight);
}

void NewsCommentList::keyboardHidden() {
    table_->setContentOffset(placeBeforeKeyboard_, true);
    reply_.setRow(0);
    reply_.clearPrefix(*field_);
}

const ns::Value* NewsCommentList::rowAt(const ui::IndexPath& path) const {
    const size_t row = static_cast<size_t>(path.row);
    // The sign is tested on the original path.row, because a negative number cast to size_t turns
    // into a huge one. Callers get null for a row that no longer exists.
    return path.row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}

int NewsCommentList::numberOfRowsInSection(ui::TableView&, int) {
    // Each time the table asks for its count, as after reloadData, the pager's controls are
    // brought in step with it.
    pager_.countRows(rows_.size());
    return static_cast<int>(rows_.size());
}

std::shared_ptr<ui::TableViewCell> NewsCommentList::cellForRowAtIndexPath(ui::TableView& table,
                                                                          const ui::IndexPath& path) {
    const ns::Value* comment = rowAt(path);
    return comment ? screen_.cell(table, static_cast<size_t>(path.row), *comment)
                   : ui::TableViewCell::create();
}

double NewsCommentList::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const ns::Value* comment = rowAt(path);
    return comment ? screen_.height(static_cast<size_t>(path.row), *comment) : 0;
}

void NewsCommentList::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const ns::Value* comment = rowAt(path);
    // Rows before firstChoosableRow are deselected but otherwise ignored: with a value of 1, row 0
    // does nothing and row 1 can be answered.
    if (!comment || static_cast<size_t>(path.row) < screen_.firstChoosableRow) return;
    if (NewsComment::isOwn(*comment, AppState::shared().userId)) {
        if (screen_.fieldEmptied) screen_.fieldEmptied();
        // This list becomes the sheet's delegate, so the member's choice comes back to
        // clickedButtonAtIndex.
        reply_.offerDelete(*comment, *field_, shared_from_this());
    } else {
        reply_.answer(*comment, path.row, *field_);
    }
}

void NewsCommentList::clickedButtonAtIndex(ui::ActionSheet& sheet, long index) {
    if (index != sheet.destructiveButtonIndex() || !reply_.comment()) return;
    // Built here and captured by value, because it reads the session, which the worker must not
    // do.
    const ns::Value request = NewsComment::deleteRequest(*reply_.comment());
    NewsLook::startBusy(busy_);
    ScreenWork::run(
        shared_from_this(), [request] { return NewsComment::deleteOwn(request); },
        [](NewsCommentList& me, bool deleted) {
            me.busy_->stopAnimating();
            if (deleted) {
                // Set before the reload, so that the first page it brings finds the flag and
                // leaves the scroll position alone.
                me.keepPlace_ = true;
                me.reply_.forgetComment();
                me.screen_.reload();
            }
        });
}

void NewsCommentList::scrollViewDidScroll(ui::ScrollView& scrollView) {
    pager_.didScroll(scrollView);
}

void NewsCommentList::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    pager_.didEndDragging(scrollView, willDecelerate);
}

void NewsCommentList::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    pager_.didEndDecelerating(scrollView);
}
