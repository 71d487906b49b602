/*
 * Lists the replies others wrote to the member's comments, page by page. The pager decides which
 * page is due and calls load, whose answer goes back to the pager first and reaches the rows only
 * if the pager accepts it. Page 1 replaces the rows and later pages are appended. Choosing a row
 * opens its whole thread.
 */
#include "Classes/News/InfoReplymeListView.h"

#include "Classes/News/InfoReplyCell.h"
#include "Classes/News/InfoReplyDetailView.h"
#include "Classes/News/NewsComment.h"
#include "Classes/News/NewsListTable.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/UIKit/NavigationController.h"

using namespace NewsLook;

// Valid only while a shared_ptr owns the screen.
std::shared_ptr<InfoReplymeListView> InfoReplymeListView::self() {
    return std::static_pointer_cast<InfoReplymeListView>(shared_from_this());
}

void InfoReplymeListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = self();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::whiteColor());
    table_ = NewsListTable::create({0, 44, w, h - 44}, me, me);
    // The pager is a member of this screen, so its callback takes the plain pointer; a shared one
    // would make the screen keep itself alive.
    pager_.attach(table_, ui::ActivityIndicatorViewStyle::White, me, [this](long long page) { load(page); });
    s->addSubview(table_);
    TopBar top = addTopBar(s);
    addTitle(top, {60, 0, 200, 44}, "回复我的资讯评论", true);
    addBarButton(top, {0, 7, 50, 30}, "buy_btn_back.png", call(me, &InfoReplymeListView::backBtn));
    busy_ = addBusyIndicator(s);
    startBusy(busy_);
}

void InfoReplymeListView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    // Starts again from the first page on every appearance, also when coming back from a thread.
    refreshData();
}

void InfoReplymeListView::refreshData() {
    pager_.refresh();
}

void InfoReplymeListView::loadingForMoreData() {
    pager_.loadMore();
}

// Called by the pager through the function given to attach, with pages counted from 1 and 20 rows
// each. A full first page gives 20 rows and a full second one makes 40.
void InfoReplymeListView::load(long long page) {
    startBusy(busy_);
    ns::Value request(ns::Dictionary{
        {"userId", AppState::shared().userId}, {"pageSize", "20"}, {"currPage", std::to_string(page)}});
    // Taken when the request starts, so that the pager can tell on arrival whether the answer
    // still belongs to the current run of pages.
    const long long generation = pager_.paging().generation();
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("info.ws", "replyList", request); },
        [page, generation](InfoReplymeListView& me, const std::optional<ns::Value>& reply) {
            const bool arrived = reply && reply->count() > 0;
            // finish stands first in the condition because it must run for failed loads too; with
            // arrived in front, the pager would never hear of a failure. A failed load reports a
            // total of 0 and leaves the rows unchanged.
            if (me.pager_.paging().finish(generation, page, arrived,
                                          arrived ? (*reply)["replyCount"].longLongValue() : 0) &&
                arrived) {
                // A first page replaces the rows, also when it has none.
                if (page == 1) me.totalArray_.clear();
                for (ns::Value& row : NewsComment::itemsWithTextHeight(*reply))
                    me.totalArray_.push_back(std::move(row));
            }
            // Another load is still running, so the indicator and the table are left for its
            // completion to settle.
            if (me.pager_.paging().loading()) return;
            me.busy_->stopAnimating();
            me.pager_.refreshPrompt()->setActive(true);
            // Gets the number of rows now held, so it comes after the new rows have been added.
            me.pager_.loadEnded(me.totalArray_.size());
            me.table_->reloadData();
        });
}

void InfoReplymeListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

int InfoReplymeListView::numberOfRowsInSection(ui::TableView&, int) {
    // Each time the table asks for its rows, the pager learns the same count that is returned.
    pager_.countRows(totalArray_.size());
    return static_cast<int>(totalArray_.size());
}

std::shared_ptr<ui::TableViewCell> InfoReplymeListView::cellForRowAtIndexPath(ui::TableView& table,
                                                                              const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<InfoReplyCell>(table.dequeueReusableCellWithIdentifier("ExampleCell"));
    if (!cell) cell = InfoReplyCell::create("ExampleCell");
    const size_t row = static_cast<size_t>(path.row);
    if (row < totalArray_.size())
        cell->fill(InfoReplyCell::Kind::ReplyToMe, totalArray_[row], table.bounds().width());
    return cell;
}

// Uses the same kind as cellForRowAtIndexPath, so height and layout agree; a row beyond the list
// gets height 0.
double InfoReplymeListView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const size_t row = static_cast<size_t>(path.row);
    return row < totalArray_.size()
               ? InfoReplyCell::heightFor(InfoReplyCell::Kind::ReplyToMe, totalArray_[row])
               : 0;
}

void InfoReplymeListView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const size_t row = static_cast<size_t>(path.row);
    if (row >= totalArray_.size()) return;
    auto thread = std::make_shared<InfoReplyDetailView>();
    // The record's "pid" names the thread; it goes through setNewsId because the thread screen
    // sends that value as its "pid".
    thread->setNewsId(totalArray_[row]["pid"].description());
    if (auto navigation = navigationController()) navigation->pushViewController(thread, true);
}

void InfoReplymeListView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    pager_.didScroll(scrollView);
}

// Unlike the favourites list, this one passes on whether the table will keep rolling, as the pager
// asks for it.
void InfoReplymeListView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    pager_.didEndDragging(scrollView, willDecelerate);
}

void InfoReplymeListView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    pager_.didEndDecelerating(scrollView);
}
