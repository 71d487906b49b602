#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/DynamicInfoListInfo.h"
#include "Classes/News/DynamicInfoCellInfo.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/WaterfallView.h"

// The water-flow news list of a page (module type code 5012): every item of info.ws list in one
// request, as cards in columns; a pull reloads the list when it is released, its header open until
// the reload ends; a card opens the news detail.
class DynamicInfoWaterFlowView : public ui::View,
                                 public ui::WaterfallViewDataSource,
                                 public ui::WaterfallViewDelegate {
public:
    static std::shared_ptr<DynamicInfoWaterFlowView> create(ui::Rect frame,
                                                            std::shared_ptr<DynamicInfoListInfo> info,
                                                            std::weak_ptr<ui::ViewController> mainController);
    DynamicInfoWaterFlowView(ui::Rect frame, std::shared_ptr<DynamicInfoListInfo> info,
                             std::weak_ptr<ui::ViewController> mainController);

    void refreshData();
    const std::vector<DynamicInfoCellInfo>& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::WaterfallView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

    int numberOfViewsInCollectionView(ui::WaterfallView& view) override;
    std::shared_ptr<ui::View> viewAtIndex(ui::WaterfallView& view, int index) override;
    double heightForViewAtIndex(int index) override;
    void didSelectView(ui::WaterfallView& view, ui::View& item, int index) override;
    void didTriggerRefresh(ui::WaterfallView& view) override;

private:
    void build();

    std::shared_ptr<DynamicInfoListInfo> tableListInfo_;
    std::weak_ptr<ui::ViewController> mainController_;
    std::vector<DynamicInfoCellInfo> totalArray_;
    long long totalNum_ = 0;
    bool loading_ = false;
    std::shared_ptr<ui::WaterfallView> collectionView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<ui::ImageView> background_;
};
