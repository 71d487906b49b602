/*
 * Runs a paged keyword search whose rows and requests come from a derived screen. A new search
 * takes its page number from paging_.beginRefresh(), the last row coming into view takes one from
 * beginMore(), and both hand it to the derived loadSearchData(). showResults() then clears what
 * either start put on screen. addResultsAndSearch() has to run before the table and bar callbacks,
 * which use the views it creates.
 */
#include "Classes/StaticItemView/SearchMoreView.h"

#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenLook.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/NavigationController.h"

SearchMoreView::SearchMoreView(std::string searchType, std::string placeholder, std::string resultsTitle)
    : searchType_(std::move(searchType)),
      placeholder_(std::move(placeholder)),
      resultsTitle_(std::move(resultsTitle)) {}

// Works only once a shared_ptr owns the screen, so never from the constructor; that is why the
// delegates are set in the add methods.
std::shared_ptr<SearchMoreView> SearchMoreView::self() {
    return std::static_pointer_cast<SearchMoreView>(shared_from_this());
}

void SearchMoreView::addSearchBar(const std::shared_ptr<ui::View>& strip) {
    mySearchBar_ = ui::SearchBar::create({30, 0, 290, 44});
    mySearchBar_->setPlaceholder(placeholder_);
    mySearchBar_->setShowsCancelButton(true);
    mySearchBar_->setText(searchText_);
    mySearchBar_->setDelegate(self());
    strip->addSubview(mySearchBar_);
}

void SearchMoreView::addResultsAndSearch(const std::shared_ptr<ui::View>& sView) {
    const double w = sView->bounds().width(), h = sView->bounds().height();
    auto me = self();
    // The table fills what the 44-point top bar leaves: a view 460 high gives a table from 44 with
    // height 416.
    resultTableView_ = ui::TableView::create({0, 44, w, h - 44}, ui::TableViewStyle::Grouped);
    resultTableView_->setBackgroundColor(ScreenLook::color("F5F5F5", 0.95));
    resultTableView_->setDataSource(me);
    resultTableView_->setDelegate(me);
    resultTableView_->setHidden(true);
    sView->addSubview(resultTableView_);
    noResultLabel_ =
        ScreenLook::label({0, 100, w, 40}, ui::Font::systemFont(14), ScreenLook::color("8e8e93"));
    noResultLabel_->setHidden(true);
    sView->addSubview(noResultLabel_);
    busy_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    busy_->setFrame({(w - 40) / 2, 100, 40, 40});
    busy_->setHidesWhenStopped(true);
    sView->addSubview(busy_);
    search();
}

void SearchMoreView::search() {
    ScreenLook::startBusy(busy_);
    loadSearchData(paging_.beginRefresh());
}

// Only the request carries the trimmed keyword; searchText_ keeps what was typed. Page 2 is sent
// as currPage "2" with pageSize "20".
ns::Value SearchMoreView::pageRequest(long long page) const {
    ns::Value request(ns::Dictionary{{"pageSize", std::to_string(kPageSize)},
                                     {"currPage", std::to_string(page)},
                                     {"searchType", searchType_},
                                     {"keyWord", ns::trim(searchText_)}});
    if (itemInfo_ && itemInfo_->sourceArray) request.set("item", ns::Value(*itemInfo_->sourceArray));
    return request;
}

// The derived screen must have stored the page's rows before this call, because resultCount()
// decides between showing and hiding the table.
bool SearchMoreView::showResults() {
    busy_->stopAnimating();
    resultTableView_->setTableFooterView(nullptr);
    const bool any = resultCount() > 0;
    resultTableView_->setHidden(!any);
    if (any) resultTableView_->reloadData();
    return any;
}

void SearchMoreView::loadingForMoreData() {
    const long long next = paging_.beginMore();
    // 0 means there is no page to ask for; leaving here keeps the loading strip from appearing
    // without a request that would remove it.
    if (next == 0) return;
    PublicMethod::setupTableFooterView(resultTableView_, ui::Color::whiteColor());
    loadSearchData(next);
}

void SearchMoreView::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
    noResultLabel_->setHidden(true);
    resultTableView_->setHidden(true);
    resultTableView_->setContentOffset({0, 0}, false);
    searchText_ = searchBar.text();
    searchBar.resignFirstResponder();
    // The results are emptied before the reload so that the table counts zero rows, and
    // searchText_ is set before search() because pageRequest() reads it.
    clearResults();
    resultTableView_->reloadData();
    search();
}

// The screen disappears within the pop: it must know the cancel button sent it away before.
void SearchMoreView::searchBarCancelButtonClicked(ui::SearchBar&) {
    isCancelButtonClick_ = true;
    backBtn();
}

void SearchMoreView::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
    // Emptying the field only hides the table; the results and searchText_ stay until the next
    // search.
    if (text.empty()) resultTableView_->setHidden(true);
}

void SearchMoreView::viewDidDisappear(bool animated) {
    IOS7ViewController::viewDidDisappear(animated);
    // A screen also disappears when another is pushed over it, so the flag decides whether to
    // post.
    if (isCancelButtonClick_) ns::NotificationCenter::defaultCenter().post(kSearchCancel, this);
}

void SearchMoreView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

int SearchMoreView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(resultCount());
}

double SearchMoreView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return 100;
}

double SearchMoreView::heightForHeaderInSection(ui::TableView&, int) {
    return 40;
}

std::shared_ptr<ui::View> SearchMoreView::viewForHeaderInSection(ui::TableView& table, int) {
    auto header = ui::View::create({0, 0, table.bounds().width(), 40});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto title = ScreenLook::label({15, 10, 100, 30}, ui::Font::systemFont(16), ScreenLook::color("8e8e93"));
    title->setText(resultsTitle_);
    header->addSubview(title);
    return header;
}

void SearchMoreView::willDisplayCell(ui::TableView&, const std::shared_ptr<ui::TableViewCell>&,
                                     const ui::IndexPath& path) {
    // With 20 results, row 19 triggers the next page.
    if (path.row + 1 == static_cast<int>(resultCount())) loadingForMoreData();
}
