/*
 * Loads the order groups of one app and shows them as table rows, with reloading left to the
 * paging helper. A refresh goes to paging_, which calls the loader given to it in buildLayout with
 * a generation number; loadData sends the request from a worker, and applyReply takes the answer
 * back on the screen. The generation travels with the request so that a late answer can be told
 * from the current one. groupArray_ is what the table methods read, and an accepted reply replaces
 * it as a whole.
 */
#include "Classes/Preview/PreviewAPPCMSView.h"

#include "Classes/Preview/PreviewAPPCMSCell.h"
#include "Classes/Preview/PreviewGroupCMSView.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"

std::shared_ptr<PreviewAPPCMSView> PreviewAPPCMSView::self() {
    return std::static_pointer_cast<PreviewAPPCMSView>(shared_from_this());
}

void PreviewAPPCMSView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildLayout();
    // Must follow buildLayout, which attaches the loader to paging_ and creates the indicator that
    // loadData starts.
    refreshData();
}

void PreviewAPPCMSView::buildLayout() {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    PreviewLook::addBackdrop(s);
    // The back button's closure holds the screen weakly: the screen owns its views and they own
    // the closure, so a strong pointer would close a ring and keep the screen alive.
    std::weak_ptr<PreviewAPPCMSView> weak = self();

    auto bar = PreviewLook::makeTopBar(w);
    PreviewLook::addTopShadow(bar);
    PreviewLook::addTopTitle(bar, appDict_["name"].description(), PreviewLook::kWideBarTitle);
    bar->addSubview(PreviewLook::makeButton({0, 20, 44, 44}, "sys_pre_back.png", [weak] {
        if (auto me = weak.lock()) me->backBtn();
    }));
    s->addSubview(bar);

    // A margin of 8 on both sides: a 320 wide screen gives a 304 wide table, and the cells and the
    // header take their width from the table.
    appListTable_ = PreviewLook::makeList({8, 44, w - 16, h - 44}, self(), self());
    appListTable_->setShowsVerticalScrollIndicator(false);
    appListTable_->setContentInset({10, 0, 0, 0});
    // The list lies beneath the bar, so the bar and its shadow are drawn over rows that scroll up
    // to it.
    s->insertSubviewBelowSubview(appListTable_, bar);

    paging_.attachOnePage(appListTable_, self(),
                          [this](long long, long long generation) { loadData(generation); });

    dicView_ = PreviewLook::addIndicator(s);
}

void PreviewAPPCMSView::refreshData() {
    paging_.refresh();
}

void PreviewAPPCMSView::loadData(long long generation) {
    dicView_->startAnimating();
    // The request is built before the worker starts, so the worker's closure carries its own value
    // and does not read the screen's members.
    const ns::Value request(ns::Dictionary{{"appId", appDict_["id"].description()}});
    ScreenWork::run(
        self(), [request] { return PreviewService::call("business.ws", "orderGroupList", request); },
        [generation](PreviewAPPCMSView& me, const std::optional<ns::Value>& reply) {
            me.applyReply(reply, generation);
        });
}

void PreviewAPPCMSView::applyReply(const std::optional<ns::Value>& reply, long long generation) {
    // The test for a reply comes first, so an empty optional is not read. An accepted reply with 3
    // groups is reported to paging_ as arrived with a count of 3; a lost or refused one as not
    // arrived with 0.
    const bool arrived = reply && (*reply)["retFlag"].intValue() == 1;
    // A reply to an earlier load: a newer one is under way and will finish the load.
    if (!paging_.finish(generation, 1, arrived,
                        arrived ? static_cast<long long>((*reply)["item"].count()) : 0))
        return;
    // From here the reply belongs to the current load, so an outdated failure raises no message.
    if (!reply) {
        PreviewLook::toastCentre("网络连接失败！");
    } else if (arrived) {
        const ns::Value& items = (*reply)["item"];
        // If the item is not an array, the rows already held are kept.
        if (items.isArray()) groupArray_ = items.array();
        loadSubViews();
    } else {
        PreviewLook::toastCentre(PreviewService::message(*reply, "网络连接错误"));
    }
    // Reached by accepted, refused and lost replies alike, so the indicator stops after a failure
    // too. An outdated reply has returned above and leaves the indicator running for the newer
    // load.
    reloadTable();
}

void PreviewAPPCMSView::loadSubViews() {
    // The pull-down prompt stays, so that the marks of handled orders can be brought up to date.
    paging_.refreshView()->setActive(true);
    paging_.refreshView()->setIsLoading(false);
    // The header is made on the first accepted reply and kept through later refreshes.
    if (!appListTable_->tableHeaderView()) {
        const double width = appListTable_->bounds().width();
        auto header = ui::ImageView::create({0, 0, width, 40});
        header->setImage(ui::Image::imageNamed("sys_pre_ordertopbg2.png"));
        auto icon = ui::ImageView::create({0, 0, 40, 40});
        icon->setImage(ui::Image::imageNamed("sys_pre_orderitem2.png"));
        header->addSubview(icon);
        auto label = ui::Label::create({50, 0, 200, 40});
        label->setTextAlignment(ui::TextAlignment::Left);
        label->setBackgroundColor(ui::Color::clear());
        label->setTextColor(ui::Color::whiteColor());
        label->setFont(ui::Font::systemFont(15));
        label->setText("订单管理");
        header->addSubview(label);
        appListTable_->setTableHeaderView(header);
    }
    appListTable_->reloadData();
}

// Ends the loading state: the indicator and the paging helper are told that the load is over. The
// rows themselves are reloaded in loadSubViews.
void PreviewAPPCMSView::reloadTable() {
    dicView_->stopAnimating();
    paging_.loadEnded();
}

void PreviewAPPCMSView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

int PreviewAPPCMSView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(groupArray_.size());
}

double PreviewAPPCMSView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return PreviewAPPCMSCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> PreviewAPPCMSView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<PreviewAPPCMSCell>(
        tableView.dequeueReusableCellWithIdentifier(PreviewAPPCMSCell::kIdentifier));
    // The cast gives null when the queue had no cell to offer, and a new one is then made at the
    // table's width.
    if (!cell) cell = PreviewAPPCMSCell::create(tableView.bounds().width());
    const auto row = static_cast<size_t>(indexPath.row);
    // With 3 groups, row 2 is the last one (2 + 1 == 3) and loses its separator.
    cell->setGroup(groupArray_[row], row + 1 == groupArray_.size());
    return cell;
}

void PreviewAPPCMSView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Done before the range check, so a touched row does not stay selected even when nothing
    // opens.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= groupArray_.size()) return;
    auto orders = std::make_shared<PreviewGroupCMSView>();
    // The group and the app id are handed over before the push, so the order list has both by the
    // time its view loads.
    orders->setGroupDict(groupArray_[row]);
    orders->setAppId(appDict_["id"].description());
    if (auto nav = navigationController()) nav->pushViewController(orders, true);
}

// The screen is the table's delegate, so this method and the two below pass on the scroll events
// from which paging_ follows a pull.
void PreviewAPPCMSView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    paging_.didScroll(scrollView);
}

void PreviewAPPCMSView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    paging_.didEndDragging(scrollView);
}

void PreviewAPPCMSView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    paging_.didEndDecelerating(scrollView);
}
