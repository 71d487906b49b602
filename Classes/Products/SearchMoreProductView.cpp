#include "Classes/Products/SearchMoreProductView.h"

#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/ProductLook.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/StaticItemView/SearchProductRow.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ProductLook;

std::shared_ptr<SearchMoreProductView> SearchMoreProductView::create(
    std::string searchText, std::shared_ptr<SearchBarInfo> itemInfo) {
    auto screen = std::make_shared<SearchMoreProductView>();
    screen->searchText_ = std::move(searchText);
    screen->itemInfo_ = std::move(itemInfo);
    return screen;
}

std::shared_ptr<SearchMoreProductView> SearchMoreProductView::self() {
    return std::static_pointer_cast<SearchMoreProductView>(shared_from_this());
}

void SearchMoreProductView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::whiteColor());
    const double w = s->bounds().width(), h = s->bounds().height();
    auto bar = BaseTopView::create(BaseTopView::frameIn(w));
    bar->setUserInteractionEnabled(true);
    if (itemInfo_) {
        if (itemInfo_->bgType == "0") {
            bar->setBackgroundColor(ui::Color::clear());
        } else if (itemInfo_->bgType == "1") {
            bar->setBackgroundColor(color(itemInfo_->bgColor, ns::textDoubleValue(itemInfo_->bgAlpha) / 100));
        } else if (itemInfo_->bgType == "2") {
            bar->setContentMode(ui::ContentMode::ScaleAspectFill);
            bar->setImage(resourcePicture(itemInfo_->bgPic));
        }
    }
    s->addSubview(bar);
    auto strip = ui::View::create({0, 20, w, 44});
    strip->setBackgroundColor(ui::Color::clear());
    bar->addSubview(strip);
    addBarButton(strip, {10, 13, 20, 18}, "sys_search_backicon.png", "", kBarTitleSize,
                 call(self(), &SearchMoreProductView::backBtn));
    mySearchBar_ = ui::SearchBar::create({30, 0, 290, 44});
    mySearchBar_->setPlaceholder("搜索相关产品");
    mySearchBar_->setShowsCancelButton(true);
    mySearchBar_->setText(searchText_);
    mySearchBar_->setDelegate(self());
    strip->addSubview(mySearchBar_);

    resultTableView_ = ui::TableView::create({0, 44, w, h - 44}, ui::TableViewStyle::Grouped);
    resultTableView_->setBackgroundColor(color("F5F5F5", 0.95));
    resultTableView_->setDataSource(self());
    resultTableView_->setDelegate(self());
    resultTableView_->setHidden(true);
    s->addSubview(resultTableView_);
    noResultLabel_ = label({0, 0, w, 40}, ui::Font::systemFont(14), color("8e8e93"));
    noResultLabel_->setHidden(true);
    s->addSubview(noResultLabel_);
    dicView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    dicView_->setFrame({(w - 40) / 2, 100, 40, 40});
    s->addSubview(dicView_);
    dicView_->startAnimating();
    loadSearchData(paging_.beginRefresh());
}

void SearchMoreProductView::loadSearchData(long long page) {
    ns::Value request(ns::Dictionary{{"pageSize", std::to_string(kPageSize)},
                                     {"currPage", std::to_string(page)},
                                     {"searchType", "1"},
                                     {"keyWord", ns::trim(searchText_)}});
    if (itemInfo_ && itemInfo_->sourceArray) request.set("item", ns::Value(*itemInfo_->sourceArray));
    const long long generation = paging_.generation();
    ScreenWork::run(
        self(), [request] { return ServiceReply::lenientCall("cms.ws", "search", request); },
        [generation, page](SearchMoreProductView& me, const std::optional<ns::Value>& reply) {
            me.pageArrived(generation, page, reply);
        });
}

void SearchMoreProductView::pageArrived(long long generation, long long page,
                                        const std::optional<ns::Value>& reply) {
    const bool failed = !ServiceReply::hasValues(reply);
    if (!paging_.finish(generation, page, !failed, failed ? 0 : (*reply)["productCount"].longLongValue()))
        return;
    if (!failed) {
        if ((*reply)["productItems"].isArray())
            for (const auto& row : (*reply)["productItems"].array())
                resultArray_.push_back(DynamicProductCellInfo::fromSearchRow(row));
    }
    dicView_->stopAnimating();
    reloadTable(failed);
}

void SearchMoreProductView::reloadTable(bool failed) {
    dicView_->stopAnimating();
    resultTableView_->setTableFooterView(nullptr);
    if (failed) toastCentre(ServiceReply::kNetworkFailure);
    if (!resultArray_.empty()) {
        resultTableView_->setHidden(false);
        resultTableView_->reloadData();
        return;
    }
    resultTableView_->setHidden(true);
    if (failed) return;
    noResultLabel_->setText("没有找到\"" + searchText_ + "\"相关产品");
    noResultLabel_->setFrame({0, 100, 0, 0});
    fit(noResultLabel_);
    noResultLabel_->setCenter({sView()->bounds().width() / 2, noResultLabel_->center().y});
    noResultLabel_->setHidden(false);
}

void SearchMoreProductView::loadingForMoreData() {
    const long long next = paging_.beginMore();
    if (next == 0) return;
    PublicMethod::setupTableFooterView(resultTableView_, ui::Color::whiteColor());
    loadSearchData(next);
}

void SearchMoreProductView::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
    noResultLabel_->setHidden(true);
    resultTableView_->setHidden(true);
    resultTableView_->setContentOffset({0, 0}, false);
    searchText_ = searchBar.text();
    searchBar.resignFirstResponder();
    resultArray_.clear();
    resultTableView_->reloadData();
    sView()->bringSubviewToFront(dicView_);
    dicView_->startAnimating();
    loadSearchData(paging_.beginRefresh());
}

void SearchMoreProductView::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
    if (text.empty()) resultTableView_->setHidden(true);
}

void SearchMoreProductView::searchBarCancelButtonClicked(ui::SearchBar&) {
    backBtn();
    isCancelButtonClick_ = true;
}

void SearchMoreProductView::viewDidDisappear(bool animated) {
    IOS7ViewController::viewDidDisappear(animated);
    if (isCancelButtonClick_) ns::NotificationCenter::defaultCenter().post("SearchCancel", this);
}

void SearchMoreProductView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

std::shared_ptr<ui::View> SearchMoreProductView::viewForHeaderInSection(ui::TableView& tableView, int) {
    auto header = ui::View::create({0, 0, tableView.bounds().width(), 40});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto title = label({15, 10, 100, 30}, ui::Font::systemFont(16), color("8e8e93"));
    title->setText("相关的产品");
    header->addSubview(title);
    return header;
}

std::shared_ptr<ui::TableViewCell> SearchMoreProductView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("ProductCell");
    if (!cell) cell = SearchProductRow::make("ProductCell");
    if (indexPath.row < static_cast<int>(resultArray_.size()))
        SearchProductRow::fill(*cell, *resultArray_[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void SearchMoreProductView::willDisplayCell(ui::TableView&, const std::shared_ptr<ui::TableViewCell>&,
                                            const ui::IndexPath& indexPath) {
    if (indexPath.row + 1 == static_cast<int>(resultArray_.size())) loadingForMoreData();
}

void SearchMoreProductView::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= static_cast<int>(resultArray_.size())) return;
    const auto& product = resultArray_[static_cast<size_t>(indexPath.row)];
    if (auto navigation = navigationController())
        navigation->pushViewController(DynamicProductDetailView::create(product->cellId, product), true);
}
