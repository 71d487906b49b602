#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3Delegate.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/StoreProductViewController.h"
#include "Platform/UIKit/TableView.h"

namespace ns {
class Timer;
}
namespace ui {
class ActivityIndicatorView;
class ImageView;
class ViewController;
}  // namespace ui
class EkPageControl;
class RVRefreshDataPromptView2;

// The screen behind a recommendation list: it opens a tapped app and, where it answers them, the
// banner's pictures, and presents the App Store sheet.
class RecommendTableViewTarget {
public:
    virtual ~RecommendTableViewTarget() = default;
    // The list's row selector, with a copy of the tapped app item.
    virtual void goNext(const ns::Value& item) = 0;
    // Whether the screen opens banner pictures (topRecImageBtn:).
    virtual bool answersTopRecImageBtn() const { return false; }
    virtual void topRecImageBtn(const ns::Value& subject) {}
    // The screen that presents the App Store sheet.
    virtual std::shared_ptr<ui::ViewController> presentingScreen() = 0;
};

// A list of recommended apps from one ad.ws list method, page by page with a load-more at the
// bottom and a pull-down refresh; the first page of a wall list is kept in a cache file and shown
// before the service answers; the list's subjects form a paged banner in its first row.
class RecommendTableView : public ui::TableView,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public RVRefreshDataPromptView2Delegate,
                           public ui::StoreProductViewControllerDelegate {
public:
    static constexpr int kPageSize = 10;
    static constexpr double kBannerInterval = 5.0;
    static constexpr double kBannerRowHeight = 110;
    static constexpr double kAppRowHeight = 72;

    // initWithFrame:target:selector:methodName:subjectId: (the target is not owned; a subject id
    // of none or "0" marks a wall list)
    static std::shared_ptr<RecommendTableView> create(ui::Rect frame,
                                                      std::weak_ptr<RecommendTableViewTarget> target,
                                                      std::string methodName,
                                                      std::optional<std::string> subjectId);
    explicit RecommendTableView(ui::Rect frame);
    ~RecommendTableView() override;

    // The cache file of a list method's first page for a built app; none when the app id cannot
    // name a file.
    static std::optional<std::string> cachePath(const std::string& methodName, const std::string& appId);
    // The request of a page.
    ns::Value pageRequest(long long page) const;
    // The price text of an app item: "免费" for a free one.
    static std::string priceText(const ns::Value& item);
    // The picture of a feature badge; empty for none.
    static std::string featurePicture(const ns::Value& feature);
    // The width of the yellow stars of a score: 12 points a star, 0 to 5 stars.
    static double starsWidth(const ns::Value& score);

    void refreshData() override;
    void loadMore();
    void stopBannerTimer();

    const ns::Array& totalArray() const { return totalArray_; }
    const ns::Array& topRecommends() const { return topRecommends_; }
    long long totalNumber() const { return paging_.totalNum(); }
    // The last page shown.
    long long pageNumber() const { return paging_.index(); }
    bool isLoadingMore() const { return loading_; }
    bool usesCache() const { return !subjectId_ || *subjectId_ == "0"; }
    const std::shared_ptr<ns::Timer>& bannerTimer() const { return bannerTimer_; }
    int bannerPage() const { return bannerCounter_; }
    const std::shared_ptr<ui::ScrollView>& bannerScrollView() const { return bannerScroll_; }
    const std::shared_ptr<EkPageControl>& bannerPageControl() const { return bannerPageControl_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& centerSpinner() const { return centerSpinner_; }
    const std::shared_ptr<RVRefreshDataPromptView2>& refreshHeader() const { return header_; }

    // Table.
    using ui::TableView::cellForRowAtIndexPath;
    using ui::TableView::numberOfRowsInSection;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didHighlightRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didUnhighlightRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void productViewControllerDidFinish(ui::StoreProductViewController& controller) override;

    // The banner shows its page k (the first for a k out of range).
    void presentBannerPage(int k);

private:
    std::shared_ptr<RecommendTableView> me() {
        return std::static_pointer_cast<RecommendTableView>(shared_from_this());
    }
    void build();
    void readCache();
    void loadData(long long page);
    void applyReply(long long generation, long long page, const std::optional<ns::Value>& reply);
    void endLoadMore();
    bool hasBanner() const { return topRecommends_.size() > 0; }
    std::shared_ptr<ui::TableViewCell> bannerCell();
    std::shared_ptr<ui::TableViewCell> appCell(ui::TableView& tableView, int index, bool first);
    void bannerTick();

    std::weak_ptr<RecommendTableViewTarget> target_;
    std::string methodName_;
    std::optional<std::string> subjectId_;
    ns::Array totalArray_;
    ns::Array topRecommends_;
    PagedList paging_{kPageSize};
    bool loading_ = false;  // the footer's load-more is blocked: one runs, or every row is shown
    std::optional<ui::IndexPath> selectIndexPath_;

    std::shared_ptr<ui::ScrollView> bannerScroll_;
    std::shared_ptr<EkPageControl> bannerPageControl_;
    int bannerPages_ = 0;
    int bannerCounter_ = 0;
    bool pageControlUsed_ = false;
    std::shared_ptr<ns::Timer> bannerTimer_;

    std::shared_ptr<RVRefreshDataPromptView2> header_;
    std::shared_ptr<ui::ActivityIndicatorView> centerSpinner_;
    std::shared_ptr<ui::ActivityIndicatorView> footerSpinner_;
};
