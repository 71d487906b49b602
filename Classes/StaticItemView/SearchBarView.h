#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/SearchBarInfo.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/ViewController.h"

// One result section of the search bar.
struct SearchTableHeaderInfo {
    static constexpr int64_t kProducts = 500730, kArticles = 500731;
    int64_t tag = 0;
    std::string title;
    // The matches of that kind the platform reports, all of them.
    int64_t count = 0;
};

// The views of the page that the search bar covers while it searches.
struct SearchBarPage {
    std::weak_ptr<ui::ViewController> controller;
    // The page's views hold the search bar; it holds them weakly.
    std::weak_ptr<ui::View> topView;
    std::weak_ptr<ui::View> mainView;
    std::weak_ptr<ui::View> sView;
    // The app's floating more view, hidden while the page searches.
    std::weak_ptr<ui::View> moreView;
};

// The search bar page component (5007): a search field across the page. A search asks for products
// and articles at once and shows them over the page, products first, up to five rows of each kind
// and a row for more. While it searches, the page's top bar slides away, the page is shaded and the
// floating more view hides; ending the search brings all three back. Only the answer of the last
// search is shown; a search that fails says so.
class SearchBarView : public ui::ImageView,
                      public ui::SearchBarDelegate,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate {
public:
    static constexpr int kRowsShown = 5;

    // initWithFrame:withInfo:mainController: — pageItem is the item the record was read from.
    static std::shared_ptr<SearchBarView> create(ui::Rect frame, std::shared_ptr<SearchBarInfo> info,
                                                 ns::Value pageItem, SearchBarPage page);
    SearchBarView(ui::Rect frame, std::shared_ptr<SearchBarInfo> info, ns::Value pageItem,
                  SearchBarPage page);
    ~SearchBarView() override;

    void searchBarTextDidBeginEditing(ui::SearchBar& searchBar) override;
    void searchBarTextDidChange(ui::SearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar&) override { returnToTheOriginalCondition(); }
    void returnToTheOriginalCondition();

    int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(headerArray_.size()); }
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
    double heightForHeaderInSection(ui::TableView&, int) override { return 40; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    bool isInSearchResultView() const { return isInSearchResultView_; }
    const std::string& searchText() const { return searchText_; }
    const std::vector<SearchTableHeaderInfo>& headerArray() const { return headerArray_; }
    const std::vector<std::shared_ptr<DynamicProductCellInfo>>& productArray() const { return productArray_; }
    const ns::Array& infoArray() const { return infoArray_; }
    const std::shared_ptr<ui::SearchBar>& searchBar() const { return mySearchBar_; }
    const std::shared_ptr<ui::TableView>& resultTableView() const { return resultTableView_; }
    const std::shared_ptr<ui::View>& shadowView() const { return shadowView_; }
    const std::shared_ptr<ui::View>& noResultView() const { return noResultView_; }
    const std::shared_ptr<ui::Label>& noResultLabel() const { return noResultLabel_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busy() const { return dicView_; }

private:
    struct Answer {
        bool failed = false;
        std::string message;
        std::vector<SearchTableHeaderInfo> headers;
        std::vector<std::shared_ptr<DynamicProductCellInfo>> products;
        ns::Array articles;
    };
    static Answer loadSearchData(const ns::Value& request);
    void reloadTable(uint64_t generation, Answer answer);
    // Rows of a section: the received records, at most five, and the row for more.
    int receivedRows(const SearchTableHeaderInfo& header) const;
    std::shared_ptr<ui::NavigationController> pageNavigation() const;

    std::shared_ptr<SearchBarInfo> itemInfo_;
    ns::Value pageItem_;
    SearchBarPage page_;
    std::vector<SearchTableHeaderInfo> headerArray_;
    std::vector<std::shared_ptr<DynamicProductCellInfo>> productArray_;
    ns::Array infoArray_;
    std::string searchText_;
    bool isInSearchResultView_ = false;
    bool haveTopView_ = false;
    bool hidMoreView_ = false;
    uint64_t generation_ = 0;
    ui::Rect mainViewRect_, topViewRect_;
    std::shared_ptr<ui::TableView> resultTableView_;
    std::shared_ptr<ui::SearchBar> mySearchBar_;
    std::shared_ptr<ui::View> shadowView_;
    std::shared_ptr<ui::View> noResultView_;
    std::shared_ptr<ui::Label> noResultLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
