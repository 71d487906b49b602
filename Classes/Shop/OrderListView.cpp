/*
 * Shows the member's orders page by page, with a refresh by pulling down and further pages loaded
 * at the lower end. Both ways of loading go through loadData and end in pageArrived, which
 * replaces or extends the stored orders and resets the indicators. The paging object supplies the
 * page numbers and decides whether a reply still counts. The loading_ flag holds back further
 * pages during a load and also once all orders are there. Tapping an order opens its detail
 * screen.
 */
#include "Classes/Shop/OrderListView.h"

#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/Shop/MyOrderListCell.h"
#include "Classes/Shop/OrderDetailView.h"
#include "Classes/Shop/ShopLook.h"
#include "Classes/Shop/ShopService.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"

using namespace ShopLook;

namespace {

constexpr const char* kNoOrders = "   您还没有订单信息！";
constexpr const char* kLoadFailed = "订单加载失败，请下拉刷新";

}  // namespace

std::shared_ptr<OrderListView> OrderListView::self() {
    return std::static_pointer_cast<OrderListView>(shared_from_this());
}

void OrderListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(color("f0efed"));
    const double w = s->bounds().width(), h = s->bounds().height();
    table_ = addTable(s, {0, 44, w, h - 44}, self());
    auto footer = ui::View::create({0, 0, w, 50});
    footerBusy_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    footerBusy_->setFrame({150, 15, 20, 20});
    footerBusy_->setHidesWhenStopped(true);
    footer->addSubview(footerBusy_);
    table_->setTableFooterView(footer);
    refreshHeader_ = RVRefreshDataPromptView3::create(table_, self());
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    auto strip = addTopBar(s, "我的订单");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &OrderListView::backBtn));

    emptyView_ = ui::View::create({0, 0, 320, 300});
    emptyView_->setBackgroundColor(ui::Color::clear());
    // The notice is a subview of the table and so moves with it when the user pulls to refresh.
    // Its label is centred at 160, 150, the middle of the 320 by 300 view.
    emptyView_->setCenter({table_->bounds().width() / 2, (table_->bounds().height() - 44) / 2});
    emptyText_ = label({60, 0, 200, 44}, ui::Font::boldSystemFont(14), ui::Color::grayColor(),
                       ui::TextAlignment::Center);
    emptyText_->setText(kNoOrders);
    emptyText_->setCenter({160, 150});
    emptyView_->addSubview(emptyText_);
    emptyView_->setHidden(true);
    table_->addSubview(emptyView_);
    busy_ = addBusyIndicator(s);
}

// Loads on every appearance, so a payment, cancellation or deletion made on the detail screen
// shows up on return. It also provides the first load.
void OrderListView::viewWillAppear(bool) {
    refreshData();
}

void OrderListView::refreshData() {
    // Set before the request so that scrolling during a refresh can't ask for a further page as
    // well.
    loading_ = true;
    busy_->startAnimating();
    loadData(paging_.beginRefresh());
}

void OrderListView::loadData(long long page) {
    // Taken when the request starts and carried with it, so pageArrived can tell which round of
    // loading the reply belongs to.
    const long long generation = paging_.generation();
    const ns::Value request = ServiceReply::memberRequest(
        {{"pageSize", std::to_string(kPageSize)}, {"currPage", std::to_string(page)}, {"isNew", "1"}});
    ScreenWork::run(
        self(), [request] { return ShopService::call("orderList", request); },
        [generation, page](OrderListView& me, const std::optional<ns::Value>& reply) {
            me.pageArrived(generation, page, reply);
        });
}

void OrderListView::pageArrived(long long generation, long long page, const std::optional<ns::Value>& reply) {
    // An absent reply, one without values and one whose item is not an array all count as failure.
    // The test for an absent reply stands first because the later ones read through it.
    const bool failed = !reply || !ServiceReply::hasValues(reply) || !(*reply)["item"].isArray();
    // When finish turns the reply down, nothing is touched, not even the indicators or the loading
    // flag.
    if (!paging_.finish(generation, page, !failed, failed ? 0 : (*reply)["count"].longLongValue())) return;
    if (failed) {
        // The rows shown stay, and the page can be asked for again.
        toast(ServiceReply::kNetworkFailure);
    } else {
        // Page 1 replaces the list and later pages are appended. The old orders are cleared only
        // now, with the new ones at hand, so they stay visible during a refresh.
        if (page == 1) totalArray_.clear();
        for (const auto& order : (*reply)["item"].array()) totalArray_.push_back(order);
    }
    busy_->stopAnimating();
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    table_->reloadData();
    emptyText_->setText(failed ? kLoadFailed : kNoOrders);
    // The notice depends on the stored orders alone, so a failed load with rows on screen gives
    // just the toast.
    emptyView_->setHidden(!totalArray_.empty());
    moreRefreshStop();
}

int OrderListView::numberOfRowsInSection(ui::TableView&, int) {
    // Each order takes two rows, a spacer at 2i and the order at 2i + 1. Three orders give rows 0
    // to 5, and row 5 shows order 2, as 5 / 2 = 2.
    return static_cast<int>(totalArray_.size()) * 2;
}

std::shared_ptr<ui::TableViewCell> OrderListView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                        const ui::IndexPath& indexPath) {
    if (indexPath.row % 2 == 0) {
        auto cell = tableView.dequeueReusableCellWithIdentifier("reuseIdentifier1");
        if (!cell) {
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "reuseIdentifier1");
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            // The strip is added only when the cell is made, since a reused one already has it.
            auto spacer = ui::View::create({0, 0, ui::Screen::main().bounds().width(), 35});
            spacer->setBackgroundColor(color("f0efed"));
            spacer->layer().cornerRadius = 5;
            spacer->setClipsToBounds(true);
            cell->contentView()->addSubview(spacer);
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<MyOrderListCell>(
        tableView.dequeueReusableCellWithIdentifier(MyOrderListCell::kIdentifier));
    if (!cell) cell = MyOrderListCell::create();
    const size_t index = static_cast<size_t>(indexPath.row / 2);
    if (index < totalArray_.size()) {
        cell->setDataSource(totalArray_[index]);
        cell->configUI();
    }
    return cell;
}

void OrderListView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const size_t index = static_cast<size_t>(indexPath.row / 2);
    // Spacer rows don't react, and an index past the stored orders is ignored.
    if (indexPath.row % 2 == 0 || index >= totalArray_.size()) return;
    auto detail = std::make_shared<OrderDetailView>();
    // Both ids go in before the push, because the detail screen starts its load as soon as its
    // view loads.
    detail->setOrderId(totalArray_[index]["id"].description());
    detail->setGroupId(totalArray_[index]["groupId"].description());
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void OrderListView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The base class is called explicitly because this override would otherwise cut it off from
    // scroll events.
    RefreshHeaderTableDelegate::scrollViewDidScroll(scrollView);
    const double visible = scrollView.bounds().height(), content = scrollView.contentSize().height;
    // Starts a load once the list is pulled at least 5 points past its end. With content 1000 high
    // and 400 visible, that is an offset of 605. Content shorter than the visible height never
    // triggers it.
    if (content >= visible && visible + scrollView.contentOffset().y - content >= 5) moreRefreshStart();
}

void OrderListView::moreRefreshStart() {
    // Scroll events arrive many times during one pull, so the flag is tested and set before the
    // work starts, and only the first event gets through.
    if (loading_) return;
    loading_ = true;
    footerBusy_->startAnimating();
    loadingForMoreData();
    ui::View::animate(0.2, [table = table_] { table->setContentInset({0, 0, 50, 0}); });
}

void OrderListView::loadingForMoreData() {
    // A page of 0 means there is nothing to request, so the footer state is reset at once, as no
    // reply will come to do it.
    if (const long long page = paging_.beginMore()) {
        busy_->startAnimating();
        loadData(page);
    } else {
        moreRefreshStop();
    }
}

void OrderListView::moreRefreshStop() {
    loading_ = false;
    footerBusy_->stopAnimating();
    ui::View::animate(0.2, [table = table_] { table->setContentInset({0, 0, 0, 0}); });
    // With every order loaded the flag is left on, which blocks further loads from scrolling. With
    // 20 of 45 orders it stays off, and with 45 of 45 it is on. A refresh doesn't test the flag,
    // and its reply works it out anew here.
    if (static_cast<long long>(totalArray_.size()) >= paging_.totalNum()) loading_ = true;
}

void OrderListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
