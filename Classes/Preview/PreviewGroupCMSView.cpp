/*
 * Shows the orders of one group as a paged list, narrowed by a status picker and a search for an
 * order number. A load runs from paging_ to startLoad(), which packs page, filter and generation
 * into a Request, then through loadData() to applyReply(), which merges the answer into
 * totalArray_. The filter is selType_ plus the text of the search bar, and the picker and search
 * handlers call refreshData() to apply it. The generation tells a current reply from an outdated
 * one. groupDict_ has to be set before the view loads, since the title and the first request read
 * it.
 */
#include "Classes/Preview/PreviewGroupCMSView.h"

#include "Classes/Preview/PreviewGroupCMSCell.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewOrderDetailView.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/PickerPanel.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

constexpr double kPanelHeight = 260;
constexpr double kMoveDuration = 0.4;
constexpr double kSearchDuration = 0.2;

}  // namespace

// The name is found at status + 2, so status 1 with count 5 gives "待发货(5)".
std::string PreviewGroupCMSView::filterTitle(int32_t status, int count) {
    static const char* const names[] = {"全部订单", "已取消", "未确认", "待发货",
                                        "已发货",   "已完成", "未付款"};
    if (status < -2 || status > 4) return {};
    return std::string(names[status + 2]) + "(" + std::to_string(count) + ")";
}

// The outer loop runs over the codes, so rows come out in code order whatever the order of the
// reply: 4, -2, 0 becomes -2, 0, 4. Entries with a code outside -2 to 4 are dropped, and input
// that is no array gives an empty picker.
ns::Array PreviewGroupCMSView::filterRows(const ns::Value& numItem) {
    ns::Array rows;
    if (!numItem.isArray()) return rows;
    for (int32_t status = -2; status <= 4; ++status)
        for (const auto& element : numItem.array())
            if (element["status"].intValue() == status)
                rows.push_back(
                    ns::Value(ns::Dictionary{{"title", filterTitle(status, element["number"].intValue())},
                                             {"status", std::to_string(status)}}));
    return rows;
}

std::shared_ptr<PreviewGroupCMSView> PreviewGroupCMSView::self() {
    return std::static_pointer_cast<PreviewGroupCMSView>(shared_from_this());
}

void PreviewGroupCMSView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    // The layout comes first because a load uses the indicator and the search bar, and selType_ is
    // set before the refresh because the request carries it.
    buildLayout();
    selType_ = kAllOrders;
    refreshData();
}

void PreviewGroupCMSView::buildLayout() {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    PreviewLook::addBackdrop(s);
    std::weak_ptr<PreviewGroupCMSView> weak = self();

    auto topBar = PreviewLook::makeTopBar(w);
    PreviewLook::addTopTitle(topBar, groupDict_["name"].description(), PreviewLook::kWideBarTitle);
    topBar->addSubview(PreviewLook::makeButton({0, 20, 45, 45}, "sys_pre_back.png", [weak] {
        if (auto me = weak.lock()) me->backBtn();
    }));
    PreviewLook::addTopLine(topBar);
    s->addSubview(topBar);

    moveView_ = ui::View::create({0, 44, w, h - 44});
    moveView_->setBackgroundColor(ui::Color::clear());
    moveView_->setClipsToBounds(true);
    s->addSubview(moveView_);

    // Positions are relative to moveView_. Its top 44 points are left for the filter button and
    // search bar, and the table takes the rest: with h = 460 moveView_ is 416 high and the table
    // fills 44 to 416.
    myTableView_ = PreviewLook::makeList({0, 44, w, h - 88}, self(), self());
    myTableView_->setClipsToBounds(true);
    moveView_->addSubview(myTableView_);
    // paging_ decides when a page is due and starts it through this callback, so it must be
    // attached before the first refreshData().
    paging_.attach(myTableView_, self(),
                   [this](long long page, long long generation) { startLoad(page, generation); });
    noAppView_ = PreviewLook::makeEmptyPicture(myTableView_->bounds(), "sys_pre_noorder.png");
    // Being a subview of the table, the empty picture scrolls with it; reloadTable() decides
    // whether it shows.
    myTableView_->addSubview(noAppView_);

    auto filter = ui::Button::buttonWithType();
    filter->setFrame({0, 0, 160, 44});
    filter->setBackgroundColor(ui::Color::clear());
    filter->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->orderSelBtn();
        },
        ui::ControlEventTouchUpInside);
    auto filterBack = ui::ImageView::create({0, 0, 160, 44});
    filterBack->setImage(ui::Image::imageNamed("sys_pre_topbg.png"));
    filter->addSubview(filterBack);
    auto box = ui::View::create({8, 8, 152, 28});
    box->setBackgroundColor(ui::Color::whiteColor());
    // The box lies over the button and must let touches through, or a tap on it would not open the
    // picker.
    box->setUserInteractionEnabled(false);
    box->layer().cornerRadius = 4;
    box->setClipsToBounds(true);
    filter->addSubview(box);
    orderNumLabel_ = ui::Label::create({14, 0, 200, 44});
    orderNumLabel_->setTextAlignment(ui::TextAlignment::Left);
    orderNumLabel_->setBackgroundColor(ui::Color::clear());
    orderNumLabel_->setTextColor(ui::Color::rgba(31 / 255.0, 152 / 255.0, 200 / 255.0));
    orderNumLabel_->setFont(ui::Font::systemFont(14));
    orderNumLabel_->setText("全部订单");
    filter->addSubview(orderNumLabel_);
    auto arrow = ui::ImageView::create({133, 12, 19, 19});
    arrow->setImage(ui::Image::imageNamed("sys_pre_orderarrow.png"));
    filter->addSubview(arrow);
    moveView_->addSubview(filter);

    bar_ = PreviewLook::makeSearchBar({160, 0, 160, 44}, "输入订单号", self());
    bar_->setShowsCancelButton(false);
    // Added after the filter button, so the bar lies above it and covers it when a search widens
    // the bar to the full 320 points.
    moveView_->addSubview(bar_);

    shadowView_ = PreviewLook::addSearchShade(s, [weak] {
        if (auto me = weak.lock()) me->tapTouch();
    });

    moveView_->addSubview(PreviewLook::makePicture({0, 44, w, 10}, "sys_pre_topshadow.png"));

    buildPicker();
    dicView_ = PreviewLook::addIndicator(s);
}

void PreviewGroupCMSView::buildPicker() {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    std::weak_ptr<PreviewGroupCMSView> weak = self();

    // Starts just below the visible area. Its rows come from pickData_, which stays empty until
    // the first successful reply.
    PickerPanel panel = PickerPanel::create(
        {0, h, w, kPanelHeight},
        [weak] {
            if (auto me = weak.lock()) me->pickerCancelBtn();
        },
        [weak] {
            if (auto me = weak.lock()) me->pickerDoneBtn();
        },
        self(), self());
    PreviewLook::darkenPickerBar(*panel.bar,
                                 ns::Value(ui::Device::current().systemVersion()).floatValue() >= 5.0f);
    pickerView_ = panel.view;
    picker_ = panel.picker;
    s->addSubview(pickerView_);
}

void PreviewGroupCMSView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    // Only redraws what is already loaded, without a request. That is enough to show a status the
    // detail screen has written into a shared record. The table exists only once buildLayout() has
    // run, hence the check.
    if (myTableView_) myTableView_->reloadData();
}

void PreviewGroupCMSView::refreshData() {
    paging_.refresh();
}

void PreviewGroupCMSView::loadingForMoreData() {
    paging_.loadMore();
}

void PreviewGroupCMSView::startLoad(long long page, long long generation) {
    dicView_->startAnimating();
    // Filter and search text are copied into the request at this moment, so later changes on
    // screen don't alter a load under way.
    loadData({page, selType_, bar_->text(), generation});
}

void PreviewGroupCMSView::loadData(const Request& request) {
    const ns::Value json(ns::Dictionary{{"currPage", request.page},
                                        {"pageSize", kPageSize},
                                        {"groupId", groupDict_["id"].description()},
                                        {"status", std::to_string(request.status)},
                                        {"number", request.number}});
    // The first closure holds just the finished json and touches no member of the screen. The
    // second carries the request along, so that applyReply() knows which page and generation the
    // answer belongs to.
    ScreenWork::run(
        self(), [json] { return PreviewService::call("business.ws", "ordersList", json); },
        [request](PreviewGroupCMSView& me, const std::optional<ns::Value>& reply) {
            me.applyReply(reply, request);
        });
}

void PreviewGroupCMSView::applyReply(const std::optional<ns::Value>& reply, const Request& request) {
    // A missing reply, an empty one and one that reports failure all count as not arrived. The
    // reply is tested for presence before it is read.
    const bool arrived = reply && reply->count() > 0 && PreviewService::succeeded(*reply);
    // A reply of an earlier filter, search or reload: the newer load finishes the list.
    if (!paging_.finish(request.generation, request.page, arrived,
                        arrived ? (*reply)["count"].intValue() : 0))
        return;
    if (arrived) {
        const ns::Value& items = (*reply)["item"];
        std::vector<Order> page;
        // A record gets its own shared pointer, so the detail screen can hold and change the very
        // object the list shows.
        if (items.isArray())
            for (const auto& item : items.array()) page.push_back(std::make_shared<ns::Value>(item));
        // Page 1 starts the list anew; later pages are appended to it.
        if (request.page == 1) {
            totalArray_ = std::move(page);
        } else {
            totalArray_.insert(totalArray_.end(), page.begin(), page.end());
        }
        // The counts come with the reply, so the picker rows and the label are renewed with every
        // page that is accepted.
        pickData_ = filterRows((*reply)["numItem"]);
        updateOrderNumLabel();
    } else {
        // The page that failed is asked for again by the next scroll past the end.
        PreviewLook::toastCentre(reply ? PreviewService::message(*reply, "网络连接错误") : "网络连接失败！");
    }
    // Reached after success and failure alike, so the indicator stops in both cases. After a
    // failure the orders already loaded stay in the list.
    reloadTable();
}

// Without a break the last matching row wins, the same one orderSelBtn() finds by searching from
// the end.
std::optional<std::string> PreviewGroupCMSView::titleOf(int32_t status) const {
    std::optional<std::string> title;
    for (const auto& row : pickData_)
        if (row["status"].intValue() == status) title = row["title"].description();
    return title;
}

void PreviewGroupCMSView::updateOrderNumLabel() {
    // If the reply had no row for the current filter, the label keeps its text.
    if (auto title = titleOf(selType_)) orderNumLabel_->setText(*title);
}

void PreviewGroupCMSView::reloadTable() {
    dicView_->stopAnimating();
    paging_.loadEnded();
    myTableView_->reloadData();
    // The picture shows whenever the list is empty, also when the first load has failed.
    noAppView_->setHidden(!totalArray_.empty());
}

void PreviewGroupCMSView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

void PreviewGroupCMSView::orderSelBtn() {
    // The rows are reloaded first, because pickData_ may have changed since the picker was last
    // open and the selection below is an index into it.
    picker_->reloadAllComponents();
    // Counts down without going below zero on the unsigned index: three rows are visited as 2, 1,
    // 0, and an empty list not at all.
    for (size_t row = pickData_.size(); row-- > 0;) {
        if (pickData_[row]["status"].intValue() == selType_) {
            picker_->selectRow(static_cast<int>(row), 0, true);
            break;
        }
    }
    pickerViewMoveUp();
}

void PreviewGroupCMSView::pickerViewMoveUp() {
    // Closes a search that is still open; with an empty search field this also reloads the list.
    tapTouch();
    // Saved before the picker can be turned, because didSelectRow() overwrites the label;
    // pickerCancelBtn() falls back on it.
    labelBeforePicker_ = orderNumLabel_->text();
    const ui::Rect b = sView()->bounds();
    pickerView_->setHidden(false);
    sView()->bringSubviewToFront(pickerView_);
    auto panel = pickerView_;
    ui::View::animate(kMoveDuration, [panel, b] {
        // Half the panel height above the bottom edge, so the panel ends exactly at the edge: with
        // a height of 480 the centre is at 350 and the top at 220.
        panel->setCenter({b.width() / 2, b.height() - kPanelHeight / 2});
    });
}

void PreviewGroupCMSView::pickerViewMoveDown() {
    const ui::Rect b = sView()->bounds();
    auto panel = pickerView_;
    ui::View::animate(kMoveDuration, [panel, b] {
        panel->setCenter({b.width() / 2, b.height() + kPanelHeight / 2});
    });
}

void PreviewGroupCMSView::pickerDoneBtn() {
    const int row = picker_->selectedRowInComponent(0);
    // An empty picker or a row out of range leaves the filter as it was; the list is reloaded
    // either way.
    if (row >= 0 && static_cast<size_t>(row) < pickData_.size())
        selType_ = pickData_[static_cast<size_t>(row)]["status"].intValue();
    refreshData();
    pickerViewMoveDown();
}

void PreviewGroupCMSView::pickerCancelBtn() {
    // Without a row of the current filter the label shows again what it showed before turning.
    orderNumLabel_->setText(titleOf(selType_).value_or(labelBeforePicker_));
    pickerViewMoveDown();
}

int PreviewGroupCMSView::numberOfComponentsInPickerView(ui::PickerView&) {
    return 1;
}

int PreviewGroupCMSView::numberOfRowsInComponent(ui::PickerView&, int) {
    return static_cast<int>(pickData_.size());
}

std::string PreviewGroupCMSView::titleForRow(ui::PickerView&, int row, int) {
    if (row < 0 || static_cast<size_t>(row) >= pickData_.size()) return {};
    return pickData_[static_cast<size_t>(row)]["title"].description();
}

void PreviewGroupCMSView::didSelectRow(ui::PickerView& pickerView, int row, int component) {
    // Only previews the title while the picker turns. selType_ changes when Done is pressed, which
    // is why Cancel has just the label to restore.
    orderNumLabel_->setText(titleForRow(pickerView, row, component));
}

// Widens the bar over the filter button and sends the picker panel down, so that it isn't up
// together with the keyboard. Returning true lets editing begin.
bool PreviewGroupCMSView::searchBarShouldBeginEditing(ui::SearchBar&) {
    const ui::Rect b = sView()->bounds();
    auto searchBar = bar_;
    auto panel = pickerView_;
    ui::View::animate(kSearchDuration, [searchBar, panel, b] {
        searchBar->setFrame({0, 0, 320, 44});
        searchBar->setShowsCancelButton(true);
        panel->setCenter({b.width() / 2, b.height() + kPanelHeight / 2});
    });
    return true;
}

void PreviewGroupCMSView::searchBarTextDidBeginEditing(ui::SearchBar&) {
    shadowView_->setHidden(false);
}

void PreviewGroupCMSView::searchBarSearchButtonClicked(ui::SearchBar&) {
    shadowView_->setHidden(true);
    sView()->endEditing(true);
    tapTouch();
    // tapTouch() reloads only for an empty field, so this call is what loads the orders for a
    // typed number.
    refreshData();
}

void PreviewGroupCMSView::searchBarCancelButtonClicked(ui::SearchBar&) {
    // Cancelling a search drops its text, so that no hidden filter stays on the list.
    bar_->setText("");
    tapTouch();
}

// Common way out of a search, used by the shade, the search and cancel buttons and the opening of
// the picker. It puts the bar back into the right half of the strip.
void PreviewGroupCMSView::tapTouch() {
    auto searchBar = bar_;
    ui::View::animate(kSearchDuration, [searchBar] {
        searchBar->setFrame({160, 0, 160, 44});
        searchBar->setShowsCancelButton(false);
    });
    shadowView_->setHidden(true);
    sView()->endEditing(true);
    // An empty field means that no number filter is wanted, so the list is loaded again; with text
    // in it no reload is started here.
    if (bar_->text().empty()) refreshData();
}

int PreviewGroupCMSView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(totalArray_.size());
}

double PreviewGroupCMSView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // The last row is 8 points higher, which leaves space under the final card: of three orders,
    // rows 0 and 1 get 120 and row 2 gets 128. Adding 1 to the row avoids subtracting from an
    // unsigned size that may be 0.
    return static_cast<size_t>(indexPath.row) + 1 == totalArray_.size() ? PreviewGroupCMSCell::kLastHeight
                                                                        : PreviewGroupCMSCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> PreviewGroupCMSView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<PreviewGroupCMSCell>(
        tableView.dequeueReusableCellWithIdentifier(PreviewGroupCMSCell::kIdentifier));
    // The cast gives null both when there is no cell to reuse and when it is of another type;
    // either way a new one is made at the table's width.
    if (!cell) cell = PreviewGroupCMSCell::create(tableView.bounds().width());
    cell->setOrder(*totalArray_[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void PreviewGroupCMSView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<size_t>(indexPath.row);
    // Guards the index into totalArray_, since a tap on a row that is no longer in the list must
    // not read past its end.
    if (row >= totalArray_.size()) return;
    auto detail = std::make_shared<PreviewOrderDetailView>();
    detail->setAppId(appId_);
    // The row's own record: the detail screen writes the order's status back into it.
    detail->setOrderDict(totalArray_[row]);
    detail->setGroupId(groupDict_["id"].description());
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

// This and the two callbacks below only pass the scrolling on to paging_, which needs it to tell
// when to load again.
void PreviewGroupCMSView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    paging_.didScroll(scrollView);
}

void PreviewGroupCMSView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    paging_.didEndDragging(scrollView);
}

void PreviewGroupCMSView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    paging_.didEndDecelerating(scrollView);
}
