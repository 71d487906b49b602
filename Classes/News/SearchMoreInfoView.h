#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/SearchBarInfo.h"
#include "Classes/News/DynamicInfoCellInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/SearchBarDelegate.h"
#include "Platform/UIKit/TableView.h"

// Every news item found for a keyword (cms.ws search, news), 20 a page as the rows come into
// view; the member searches again from its bar. Leaving by the bar's cancel button posts
// "SearchCancel".
class SearchMoreInfoView : public IOS7ViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ui::SearchBarDelegate {
public:
    static constexpr const char* kSearchCancel = "SearchCancel";

    void setSearchText(std::string text) { searchText_ = std::move(text); }
    void setItemInfo(std::shared_ptr<SearchBarInfo> info) { itemInfo_ = std::move(info); }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void loadingForMoreData();
    void backBtn();

    const std::vector<DynamicInfoCellInfo>& resultArray() const { return resultArray_; }
    // The last page shown.
    long long currPage() const { return paging_.index(); }
    long long infoCount() const { return paging_.totalNum(); }
    const std::shared_ptr<ui::TableView>& resultTableView() const { return resultTableView_; }
    const std::shared_ptr<ui::Label>& noResultLabel() const { return noResultLabel_; }
    const std::shared_ptr<ui::SearchBar>& searchBar() const { return mySearchBar_; }

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override;
    double heightForHeaderInSection(ui::TableView& table, int section) override;
    void willDisplayCell(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                         const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarTextDidChange(ui::SearchBar& searchBar, const std::string& text) override;

private:
    std::shared_ptr<SearchMoreInfoView> self();
    void loadSearchData(long long page);
    void reloadTable();

    std::string searchText_;
    std::shared_ptr<SearchBarInfo> itemInfo_;
    // Each search starts a generation of pages; pages of an earlier search are dropped.
    PagedList paging_{20};
    std::vector<DynamicInfoCellInfo> resultArray_;
    bool isCancelButtonClick_ = false;
    std::shared_ptr<ui::SearchBar> mySearchBar_;
    std::shared_ptr<ui::TableView> resultTableView_;
    std::shared_ptr<ui::Label> noResultLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
};
