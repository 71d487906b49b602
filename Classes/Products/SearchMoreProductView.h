#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/SearchBarInfo.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/TableView.h"

// Every product that matches a search, 20 at a time, with a search field of its own. Only the
// replies of the current search and its next page are taken: a late reply of an earlier search
// or page is dropped. A search that fails says so.
class SearchMoreProductView : public IOS7ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::SearchBarDelegate {
public:
    static constexpr long long kPageSize = 20;
    static std::shared_ptr<SearchMoreProductView> create(std::string searchText,
                                                         std::shared_ptr<SearchBarInfo> itemInfo);

    const std::string& searchText() const { return searchText_; }
    void setSearchText(std::string text) { searchText_ = std::move(text); }
    void setItemInfo(std::shared_ptr<SearchBarInfo> info) { itemInfo_ = std::move(info); }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void loadingForMoreData();
    void backBtn();

    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarTextDidChange(ui::SearchBar& searchBar, const std::string& text) override;

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(resultArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 100; }
    double heightForHeaderInSection(ui::TableView&, int) override { return 40; }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
    void willDisplayCell(ui::TableView& tableView, const std::shared_ptr<ui::TableViewCell>& cell,
                         const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The last page shown.
    long long currPage() const { return paging_.index(); }
    long long productCount() const { return paging_.totalNum(); }
    const std::vector<std::shared_ptr<DynamicProductCellInfo>>& resultArray() const { return resultArray_; }
    const std::shared_ptr<ui::SearchBar>& searchBar() const { return mySearchBar_; }
    const std::shared_ptr<ui::TableView>& resultTableView() const { return resultTableView_; }
    const std::shared_ptr<ui::Label>& noResultLabel() const { return noResultLabel_; }

private:
    std::shared_ptr<SearchMoreProductView> self();
    void loadSearchData(long long page);
    void pageArrived(long long generation, long long page, const std::optional<ns::Value>& reply);
    void reloadTable(bool failed);

    std::string searchText_;
    std::shared_ptr<SearchBarInfo> itemInfo_;
    PagedList paging_{kPageSize};
    std::vector<std::shared_ptr<DynamicProductCellInfo>> resultArray_;
    bool isCancelButtonClick_ = false;
    std::shared_ptr<ui::SearchBar> mySearchBar_;
    std::shared_ptr<ui::TableView> resultTableView_;
    std::shared_ptr<ui::Label> noResultLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
