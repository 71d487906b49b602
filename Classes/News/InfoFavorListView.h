/*
 * Declares a table screen that acts as its own data source, table delegate and refresh delegate.
 * The row count, the cells, the opened detail and the deleted id are all taken from one vector by
 * row index, so any change to it needs a table reload before the rows are used again.
 */
#pragma once

#include <memory>
#include <vector>

#include "Classes/News/DynamicInfoCellInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3Delegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TableView.h"

// The member's favourite news ("我的资讯收藏"): member.ws newsFavorites as news rows; a row opens
// the detail, a swipe removes the favourite.
class InfoFavorListView : public IOS7ViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public RVRefreshDataPromptView3Delegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refreshData() override;
    // Takes the news id of the favourite, not its row; the outcome is told to the member in a
    // toast.
    void deleteRow(const std::string& newsId);
    void backBtn();

    // Refers to the live rows, which the next successful load replaces.
    const std::vector<DynamicInfoCellInfo>& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<ui::ImageView>& emptyPicture() const { return emptyPicture_; }

    // A favourite of the reply (newsId, name, note, content, picPath, ...).
    static DynamicInfoCellInfo fromFavourite(const ns::Value& item);

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                            const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

private:
    std::shared_ptr<InfoFavorListView> self();

    // In the order of the reply; row n of the table is element n.
    std::vector<DynamicInfoCellInfo> totalArray_;
    // Tells an empty list from one that has not been loaded, which an empty totalArray_ alone
    // cannot do.
    bool loadedOnce_ = false;
    // This and the views below are null until viewDidLoad has run.
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<RVRefreshDataPromptView3> refresh_;
    std::shared_ptr<ui::ImageView> emptyPicture_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
};
