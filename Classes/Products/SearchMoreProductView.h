#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Classes/StaticItemView/SearchMoreView.h"

// Every product that matches a search, 20 at a time, with a search field of its own. Only the
// replies of the current search and its next page are taken: a late reply of an earlier search
// or page is dropped. A search that fails says so.
class SearchMoreProductView : public SearchMoreView {
public:
    SearchMoreProductView() : SearchMoreView("1", "搜索相关产品", "相关的产品") {}
    static std::shared_ptr<SearchMoreProductView> create(std::string searchText,
                                                         std::shared_ptr<SearchBarInfo> itemInfo);

    void viewDidLoad() override;

    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    long long productCount() const { return paging_.totalNum(); }
    const std::vector<std::shared_ptr<DynamicProductCellInfo>>& resultArray() const { return resultArray_; }

private:
    std::shared_ptr<SearchMoreProductView> self();
    size_t resultCount() const override { return resultArray_.size(); }
    void clearResults() override { resultArray_.clear(); }
    void loadSearchData(long long page) override;
    void pageArrived(long long generation, long long page, const std::optional<ns::Value>& reply);
    void reloadTable(bool failed);

    std::vector<std::shared_ptr<DynamicProductCellInfo>> resultArray_;
};
