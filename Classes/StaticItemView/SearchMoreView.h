#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Classes/Config/SearchBarInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/SearchBarDelegate.h"
#include "Platform/UIKit/TableView.h"

// What the modules' full search result screens share: the keyword searched with cms.ws search, 20
// a page, the next page asked for as the last row comes into view with the "正在加载..." strip below
// the rows meanwhile; a search again from the screen's own bar; and "SearchCancel" posted when the
// member leaves by that bar's cancel button. Each screen reads its pages and draws its rows.
class SearchMoreView : public IOS7ViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public ui::SearchBarDelegate {
public:
    static constexpr const char* kSearchCancel = "SearchCancel";
    static constexpr long long kPageSize = 20;

    const std::string& searchText() const { return searchText_; }
    void setSearchText(std::string text) { searchText_ = std::move(text); }
    void setItemInfo(std::shared_ptr<SearchBarInfo> info) { itemInfo_ = std::move(info); }

    void viewDidDisappear(bool animated) override;
    // The next page, when one is left.
    void loadingForMoreData();
    void backBtn();

    // The last page shown.
    long long currPage() const { return paging_.index(); }
    const std::shared_ptr<ui::SearchBar>& searchBar() const { return mySearchBar_; }
    const std::shared_ptr<ui::TableView>& resultTableView() const { return resultTableView_; }
    const std::shared_ptr<ui::Label>& noResultLabel() const { return noResultLabel_; }

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    double heightForHeaderInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override;
    void willDisplayCell(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                         const ui::IndexPath& path) override;
    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarTextDidChange(ui::SearchBar& searchBar, const std::string& text) override;

protected:
    // `searchType` of the requests, the bar's placeholder and the title over the results.
    SearchMoreView(std::string searchType, std::string placeholder, std::string resultsTitle);

    // The bar with the keyword in the strip of the top bar.
    void addSearchBar(const std::shared_ptr<ui::View>& strip);
    // Under the top bar: the hidden result table, the hidden no-result line and the busy indicator;
    // then the first page loads.
    void addResultsAndSearch(const std::shared_ptr<ui::View>& sView);
    // The request of a page: the keyword trimmed, and the bar's sources as "item".
    ns::Value pageRequest(long long page) const;
    // A page came or failed: the loading strip goes, and the table shows the results or hides when
    // there are none; whether there are.
    bool showResults();

    virtual size_t resultCount() const = 0;
    virtual void clearResults() = 0;
    virtual void loadSearchData(long long page) = 0;

    std::string searchText_;
    std::shared_ptr<SearchBarInfo> itemInfo_;
    // Each search starts a generation of pages; pages of an earlier search are dropped.
    PagedList paging_{kPageSize};
    std::shared_ptr<ui::SearchBar> mySearchBar_;
    std::shared_ptr<ui::TableView> resultTableView_;
    std::shared_ptr<ui::Label> noResultLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;

private:
    std::shared_ptr<SearchMoreView> self();
    void search();

    std::string searchType_, placeholder_, resultsTitle_;
    bool isCancelButtonClick_ = false;
};
