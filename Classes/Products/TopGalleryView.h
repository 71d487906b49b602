#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/StaticItemView/GAScrollView.h"
#include "Classes/StaticItemView/GalleryPageRing.h"
#include "Platform/UIKit/PageControl.h"
#include "Platform/UIKit/ScrollViewDelegate.h"
#include "Platform/UIKit/View.h"

// The picture carousel of the product detail: the product's pictures on a ring that the user turns
// by dragging, endlessly both ways, with a page indicator at its bottom. Three zoomable pages (and
// one at each end, seen while bouncing) serve any number of pictures.
class TopGalleryView : public ui::View, public GalleryPageRing, public ui::ScrollViewDelegate {
public:
    // initWithFrame:withImageArray:
    static std::shared_ptr<TopGalleryView> create(ui::Rect frame, std::vector<std::string> imageArray);
    TopGalleryView(ui::Rect frame, std::vector<std::string> imageArray);

    const std::vector<std::string>& imageArray() const { return imageArray_; }
    const std::shared_ptr<ui::ScrollView>& baseScrollView() const { return contentScrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    // The one page of fewer than two pictures.
    const std::shared_ptr<GAScrollView>& singlePage() const { return single_; }

    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

protected:
    int pictureCount() const override { return static_cast<int>(imageArray_.size()); }
    void addScrollViewAtIndex(int k, GAScrollView& page) override;
    void contentDidUpdate() override;
    // The carousel turns only by hand.
    void playStep() override {}

private:
    std::vector<std::string> imageArray_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<GAScrollView> single_;
};
