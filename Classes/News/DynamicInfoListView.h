#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "Classes/Config/DynamicInfoListInfo.h"
#include "Classes/News/DynamicInfoCellInfo.h"
#include "Classes/News/GalleryCell.h"
#include "Classes/News/NewsListPager.h"
#include "Classes/ShareFunction/RVQueryMorePromptView3Delegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/ViewController.h"

// The news list of a page (module type codes 5002 plain rows, 5010 a gallery row and plain rows,
// 5011 cards): the items of info.ws list, 20 a page, with pull-to-refresh and load-more; a row
// opens the news detail on the page's navigation controller.
class DynamicInfoListView : public ui::View,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public RVQueryMorePromptView3Delegate,
                            public GalleryCellDelegate {
public:
    static std::shared_ptr<DynamicInfoListView> create(ui::Rect frame,
                                                       std::shared_ptr<DynamicInfoListInfo> info,
                                                       std::weak_ptr<ui::ViewController> mainController,
                                                       int type);
    DynamicInfoListView(ui::Rect frame, std::shared_ptr<DynamicInfoListInfo> info,
                        std::weak_ptr<ui::ViewController> mainController, int type);
    ~DynamicInfoListView() override;

    int type() const { return type_; }
    const std::deque<DynamicInfoCellInfo>& totalArray() const { return totalArray_; }
    const std::vector<DynamicInfoCellInfo>& galleryDataArray() const { return galleryDataArray_; }
    const PagedList& paging() const { return pager_.paging(); }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<RVQueryMorePromptView3>& queryMorePromptView() const {
        return pager_.queryMorePrompt();
    }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

    void refreshData() override;
    void loadingForMoreData() override;
    void pushMethod(const DynamicInfoCellInfo& item);
    // The row height of an item of a card list (5011): the configuration's picture rule, the
    // default picture size counted for an item without one.
    static double cardHeight(const DynamicInfoListInfo& info, const DynamicInfoCellInfo& item);

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    void galleryTapDelegate(int index) override;
    void finishLoadImage() override;

private:
    void build();
    void load(long long page);
    // The news item of a table row; none for the gallery row and rows past the items.
    DynamicInfoCellInfo* itemOfRow(int row);
    bool hasGalleryRow() const;

    std::shared_ptr<DynamicInfoListInfo> tableListInfo_;
    std::weak_ptr<ui::ViewController> mainController_;
    int type_;
    // The items of the pages loaded so far; a further page adds its items without moving the others.
    std::deque<DynamicInfoCellInfo> totalArray_;
    std::vector<DynamicInfoCellInfo> galleryDataArray_;
    NewsListPager pager_;
    std::shared_ptr<ui::ImageView> background_;
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::weak_ptr<GalleryCell> galleryCell_;
};
