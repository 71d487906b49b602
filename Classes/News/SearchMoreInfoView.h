#pragma once

#include <memory>
#include <vector>

#include "Classes/News/DynamicInfoCellInfo.h"
#include "Classes/StaticItemView/SearchMoreView.h"

// Every news item found for a keyword (cms.ws search, news), 20 a page as the rows come into
// view; the member searches again from its bar. Leaving by the bar's cancel button posts
// "SearchCancel".
class SearchMoreInfoView : public SearchMoreView {
public:
    SearchMoreInfoView() : SearchMoreView("2", "搜索相关文章", "相关的文章") {}

    void viewDidLoad() override;

    const std::vector<DynamicInfoCellInfo>& resultArray() const { return resultArray_; }
    long long infoCount() const { return paging_.totalNum(); }

    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

private:
    std::shared_ptr<SearchMoreInfoView> self();
    size_t resultCount() const override { return resultArray_.size(); }
    void clearResults() override { resultArray_.clear(); }
    void loadSearchData(long long page) override;
    void reloadTable();

    std::vector<DynamicInfoCellInfo> resultArray_;
};
