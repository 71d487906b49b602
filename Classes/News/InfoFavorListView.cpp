/*
 * Shows the member's favourite news in a table fed from one vector, which a successful load
 * rebuilds as a whole. Each appearance of the screen starts a load and a successful delete starts
 * another, so the rows follow the server's answer and are not edited locally. The load uses the
 * table, the prompt, the picture and the busy indicator without checking them, so viewDidLoad has
 * to come first. Scroll events are passed on to the refresh prompt, which was created with this
 * screen as its delegate.
 */
#include "Classes/News/InfoFavorListView.h"

#include "Classes/News/DynamicInfoCell.h"
#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/NewsListTable.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/UIKit/NavigationController.h"

using namespace NewsLook;

// The screen must already be owned by a shared_ptr, since shared_from_this fails otherwise; that
// rules out calls from a constructor.
std::shared_ptr<InfoFavorListView> InfoFavorListView::self() {
    return std::static_pointer_cast<InfoFavorListView>(shared_from_this());
}

// Some keys change their name on the way: newsId becomes cellId, name becomes title, picPath
// becomes picUrl and type becomes status. The counts and the time are kept as text too.
DynamicInfoCellInfo InfoFavorListView::fromFavourite(const ns::Value& item) {
    DynamicInfoCellInfo info;
    info.cellId = item["newsId"].description();
    info.title = item["name"].description();
    info.note = item["note"].description();
    info.content = item["content"].description();
    info.picUrl = item["picPath"].description();
    info.shareCount = item["shareCount"].description();
    info.commentCount = item["commentCount"].description();
    info.createTime = item["createTime"].description();
    info.status = item["type"].description();
    info.collectCount = item["collectCount"].description();
    info.browseCount = item["browseCount"].description();
    return info;
}

void InfoFavorListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = self();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0));
    table_ = NewsListTable::create({0, 44, w, h - 44}, me, me);
    s->addSubview(table_);
    refresh_ = NewsListTable::addRefreshPrompt(table_, me);
    TopBar top = addTopBar(s);
    addTitle(top, {60, 0, 200, 44}, "我的资讯收藏", true);
    addBarButton(top, {0, 7, 50, 30}, "buy_btn_back.png", call(me, &InfoFavorListView::backBtn));
    emptyPicture_ = ScreenLook::picture({0, 0, 228, 130}, "sys_info_nofav.png");
    // Centred in the table's own coordinates, 22 points above its middle: with h = 480 the table
    // is 436 high with its middle at 218, and the picture's centre lies at 196.
    emptyPicture_->setCenter({w / 2, (h - 44 - 44) / 2});
    emptyPicture_->setHidden(true);
    table_->addSubview(emptyPicture_);
    busy_ = addBusyIndicator(s);
}

void InfoFavorListView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    // Also on returning from the detail, where the favourite may have been removed.
    refreshData();
}

void InfoFavorListView::refreshData() {
    startBusy(busy_);
    const auto& app = AppState::shared();
    // The favourites are asked for as a single page of up to 1000 rows, so this list has no
    // paging.
    ns::Value request(ns::Dictionary{
        {"appId", app.myCilentFlag}, {"memberId", app.userId}, {"pageSize", "1000"}, {"currPage", "1"}});
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("member.ws", "newsFavorites", request); },
        [](InfoFavorListView& me, const std::optional<ns::Value>& reply) {
            if (reply && reply->count() > 0) {
                // Cleared before "item" is looked at: a non-empty reply without an item array
                // counts as an empty list, not as a failure.
                me.totalArray_.clear();
                if ((*reply)["item"].isArray())
                    for (const auto& item : (*reply)["item"].array())
                        me.totalArray_.push_back(fromFavourite(item));
                // Never reset, so a later failed load keeps the rows of the last good one.
                me.loadedOnce_ = true;
            } else {
                // A failure is not "no favourites".
                toastTop(ServiceReply::kNetworkFailure);
            }
            me.busy_->stopAnimating();
            me.refresh_->setActive(true);
            me.refresh_->setIsLoading(false);
            me.table_->reloadData();
            // Shown for an empty list once a load has succeeded. After a failed first load it
            // stays hidden, because nothing is known about the favourites yet.
            me.emptyPicture_->setHidden(!(me.loadedOnce_ && me.totalArray_.empty()));
        });
}

// Leaves totalArray_ alone: the row goes away when the refresh after a successful delete brings
// the new list. The id may refer into totalArray_, which that refresh clears, so it is read only
// while the request is built.
void InfoFavorListView::deleteRow(const std::string& newsId) {
    startBusy(busy_);
    const auto& app = AppState::shared();
    ns::Value request(
        ns::Dictionary{{"appId", app.myCilentFlag}, {"memberId", app.userId}, {"newsId", newsId}});
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("member.ws", "deleteNewsFavorites", request); },
        [](InfoFavorListView& me, const std::optional<ns::Value>& reply) {
            // Stopped for every outcome; after a successful delete refreshData starts it again.
            me.busy_->stopAnimating();
            if (!reply) {
                toastTop(ServiceReply::kNetworkFailure);
            } else if (ServiceReply::succeeded(*reply)) {
                toastTop(ServiceReply::message(*reply, "删除收藏成功！"));
                me.refreshData();
            } else {
                toastTop(ServiceReply::message(*reply, "删除收藏失败！"));
            }
        });
}

void InfoFavorListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

int InfoFavorListView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(totalArray_.size());
}

std::shared_ptr<ui::TableViewCell> InfoFavorListView::cellForRowAtIndexPath(ui::TableView& table,
                                                                            const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<DynamicInfoCell>(table.dequeueReusableCellWithIdentifier("ExampleCell"));
    if (!cell) cell = DynamicInfoCell::create("ExampleCell");
    // The height must equal the one heightForRowAtIndexPath returns.
    cell->setFrame({0, 0, table.bounds().width(), 91});
    const size_t row = static_cast<size_t>(path.row);
    if (row < totalArray_.size()) {
        // The cell gets a pointer into totalArray_, which a refresh invalidates by clearing the
        // vector. The same completion therefore reloads the table, so the rows are filled anew.
        cell->setCellInfo(&totalArray_[row]);
        cell->fillData();
    }
    return cell;
}

double InfoFavorListView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return 91;
}

void InfoFavorListView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const size_t row = static_cast<size_t>(path.row);
    // Ends here for a row beyond the list; a negative row becomes a huge size_t in the cast and is
    // caught as well.
    if (row >= totalArray_.size()) return;
    auto detail = std::make_shared<DynamicInfoDetailView>();
    detail->setCellId(totalArray_[row].cellId);
    detail->setCellInfo(totalArray_[row]);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Acts on the delete style alone and passes on the item's id, not the row number, since positions
// can change with the next load.
void InfoFavorListView::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                           const ui::IndexPath& path) {
    const size_t row = static_cast<size_t>(path.row);
    if (style == ui::TableViewCellEditingStyle::Delete && row < totalArray_.size())
        deleteRow(totalArray_[row].cellId);
}

void InfoFavorListView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    refresh_->handleDidScroll(scrollView);
}
void InfoFavorListView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    refresh_->handleDidEndDragging(scrollView);
}
void InfoFavorListView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    refresh_->handleDidEndDecelerating(scrollView);
}
