#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"

namespace ui {

class WaterfallView;

class WaterfallViewDataSource {
public:
    virtual ~WaterfallViewDataSource() = default;
    virtual int numberOfViewsInCollectionView(WaterfallView& view) = 0;
    virtual std::shared_ptr<View> viewAtIndex(WaterfallView& view, int index) = 0;
    // A height of 0 counts as the column width.
    virtual double heightForViewAtIndex(int index) = 0;
};

class WaterfallViewDelegate {
public:
    virtual ~WaterfallViewDelegate() = default;
    virtual void didSelectView(WaterfallView& view, View& item, int index) {}
    // The pull-down header was released: the view shows its refreshing state until refreshEnded.
    virtual void didTriggerRefresh(WaterfallView& view) {}
};

// A scrolling view of item views in columns of equal width (2 in portrait, 3 when wider than
// high), with margins and gaps of 10 points: each item goes 10 points below the last item of the
// shortest column (the first of equally short ones). Only the items in the visible part have
// views; views that scroll out wait in a reuse queue. A pull of 60 points past the top arms the
// refresh header; a footer below the items shows a loading indicator while it is in its loading
// state. A loading view covers the content until the first reload.
class WaterfallView : public ScrollView {
public:
    static constexpr double kMargin = 10;
    static constexpr double kHeaderHeight = 60;
    static constexpr double kFooterHeight = 44;

    static std::shared_ptr<WaterfallView> create(Rect frame);
    explicit WaterfallView(Rect frame);

    void setDataSource(std::weak_ptr<WaterfallViewDataSource> d) { dataSource_ = std::move(d); }
    void setWaterfallDelegate(std::weak_ptr<WaterfallViewDelegate> d) { waterfallDelegate_ = std::move(d); }
    int numberOfColumns() const;
    void setColumns(int portrait, int landscape);
    double columnWidth() const;

    void reloadData();
    std::shared_ptr<View> dequeueReusableView();
    // The frames of the items, in content coordinates, from the last reload.
    const std::vector<Rect>& itemFrames() const { return frames_; }
    std::vector<int> visibleIndexes() const;
    std::shared_ptr<View> visibleViewAtIndex(int index) const;

    bool isRefreshing() const { return refreshing_; }
    void refreshEnded();
    void setLastRefreshDate(double date) { lastRefreshDate_ = date; }
    double lastRefreshDate() const { return lastRefreshDate_; }
    void setArrowImage(std::shared_ptr<const Image> image) { arrow_->setImage(std::move(image)); }
    void setHeaderBackgroundColor(const Color& c) { header_->setBackgroundColor(c); }
    void setHeaderTextColor(const Color& c) { headerLabel_->setTextColor(c); }
    bool isFooterLoading() const { return footerLoading_; }
    void setFooterLoading(bool loading);
    const std::shared_ptr<View>& footerView() const { return footer_; }
    void setLoadingView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& loadingView() const { return loadingView_; }

    void touchesEnded(Point p) override;
    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;

private:
    class Pull;
    void layoutItems();
    void pulled();

    std::weak_ptr<WaterfallViewDataSource> dataSource_;
    std::weak_ptr<WaterfallViewDelegate> waterfallDelegate_;
    std::shared_ptr<Pull> pull_;
    int portraitColumns_ = 2;
    int landscapeColumns_ = 3;
    std::vector<Rect> frames_;
    std::map<int, std::shared_ptr<View>> visible_;
    std::vector<std::shared_ptr<View>> reuse_;
    bool refreshing_ = false;
    double lastRefreshDate_ = 0;
    bool footerLoading_ = false;
    std::shared_ptr<View> header_;
    std::shared_ptr<ImageView> arrow_;
    std::shared_ptr<Label> headerLabel_;
    std::shared_ptr<View> footer_;
    std::shared_ptr<ActivityIndicatorView> footerIndicator_;
    std::shared_ptr<View> loadingView_;
};

}  // namespace ui
