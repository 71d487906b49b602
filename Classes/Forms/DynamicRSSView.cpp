/*
 * Builds the feed list and drives its loading. create() constructs the view and then calls
 * build(), which lays the background, table, refresh prompt and spinner over one another and
 * starts the first load. refreshData() leads to loadData(), whose request and parsing run as one
 * step of ScreenWork::run; a second step stores the items in totalArray_ and reloads the table.
 * The row callbacks and the tap handler then read totalArray_ by row index.
 */
#include "Classes/Forms/DynamicRSSView.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/Forms/DynamicRSSCell.h"
#include "Classes/Forms/DynamicRSSDetailView.h"
#include "Classes/Forms/DynamicRSSFeedReader.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UIKit/NavigationController.h"

std::shared_ptr<DynamicRSSView> DynamicRSSView::create(ui::Rect frame, std::shared_ptr<DynamicRSSInfo> info,
                                                       std::weak_ptr<ui::ViewController> mainController) {
    auto view = std::make_shared<DynamicRSSView>(frame, std::move(info));
    view->setMainController(std::move(mainController));
    // build() hands self() to the table and the refresh prompt, which works once a shared_ptr owns
    // the object, so these steps cannot move into the constructor.
    view->build();
    return view;
}

DynamicRSSView::DynamicRSSView(ui::Rect frame, std::shared_ptr<DynamicRSSInfo> info)
    : ui::View(frame), info_(std::move(info)) {}

std::shared_ptr<DynamicRSSView> DynamicRSSView::self() {
    return std::static_pointer_cast<DynamicRSSView>(shared_from_this());
}

void DynamicRSSView::build() {
    const ui::Rect bounds = this->bounds();
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::clear());

    bgImageView_ = ui::ImageView::create(bounds);
    ComponentStyle::apply(*bgImageView_, info_->bgType, info_->bgColor, info_->bgPic, info_->bgAlpha);
    addSubview(bgImageView_);

    tableView_ = ui::TableView::create(bounds, ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    tableView_->setTableFooterView(ui::View::create());
    addSubview(tableView_);
    refreshView_ = RVRefreshDataPromptView3::create(tableView_, self());

    activityView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    // Centres the 20-point spinner: in a view 320 wide its x is (320 - 20) / 2 = 150.
    activityView_->setFrame({(bounds.width() - 20) / 2, (bounds.height() - 20) / 2, 20, 20});
    activityView_->setHidesWhenStopped(true);
    addSubview(activityView_);
    activityView_->startAnimating();

    refreshData();
}

void DynamicRSSView::refreshData() {
    activityView_->startAnimating();
    loadData();
}

void DynamicRSSView::loadData() {
    net::HttpRequest request;
    // With no address in the record, webAddress is skipped and the request goes out with an empty
    // url.
    request.url = info_->interfaces.empty() ? std::string() : ConfigValue::webAddress(info_->interfaces);
    request.maxBodyBytes = kMaxFeedBytes;
    ScreenWork::run(
        self(),
        [request] {
            const net::HttpResult result = net::HttpClient::send(request);
            // No response and an unreadable feed both end as an empty list, which replaces the
            // rows shown before.
            return result.response ? DynamicRSSFeedReader::readItems(result.response->body)
                                   : std::vector<DynamicRSSCellInfo>{};
        },
        [](DynamicRSSView& me, std::vector<DynamicRSSCellInfo> items) {
            // The items must be stored before the reload, because the reload makes the table ask
            // again for the row count and cells.
            me.setTotalArray(std::move(items));
            me.reloadTable();
        });
}

void DynamicRSSView::reloadTable() {
    activityView_->stopAnimating();
    refreshView_->setActive(true);
    refreshView_->setIsLoading(false);
    tableView_->reloadData();
}

int DynamicRSSView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(totalArray_.size());
}

double DynamicRSSView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // The separating line is part of the row: a rowHeight of 60 with a rowLineHeight of 1 gives
    // 61.
    return info_->rowHeight + info_->rowLineHeight;
}

std::shared_ptr<ui::TableViewCell> DynamicRSSView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<DynamicRSSCell>(
        tableView.dequeueReusableCellWithIdentifier(DynamicRSSCell::kIdentifier));
    // The record and the table width are passed when a cell is made; a reused cell gets just new
    // content from show().
    if (!cell) cell = std::make_shared<DynamicRSSCell>(*info_, tableView.frame().width());
    const auto row = static_cast<size_t>(indexPath.row);
    // An index past the end shows an empty item. A negative row turns into a huge size_t and fails
    // the same test.
    cell->show(row < totalArray_.size() ? totalArray_[row] : DynamicRSSCellInfo{});
    return cell;
}

void DynamicRSSView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= totalArray_.size()) return;
    auto detail = std::make_shared<DynamicRSSDetailView>();
    detail->setLink(totalArray_[row].link);
    detail->setTitle(totalArray_[row].title);
    auto page = mainController_.lock();
    // The page is held weakly; if it is gone or has no navigation controller, the tap opens
    // nothing.
    if (auto navigation = page ? page->navigationController() : nullptr)
        navigation->pushViewController(detail, true);
}

void DynamicRSSView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // This view is the table's delegate, so it has to pass the scroll events on to the refresh
    // prompt.
    refreshView_->handleDidScroll(scrollView);
}

void DynamicRSSView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    refreshView_->handleDidEndDragging(scrollView);
}

void DynamicRSSView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    refreshView_->handleDidEndDecelerating(scrollView);
}
