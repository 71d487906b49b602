#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Classes/StaticItemView/GAScrollView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ScrollViewDelegate.h"
#include "Platform/UIKit/View.h"

class EkPageControl;

// The full-screen pager of an app's screenshots on black: it opens on the tapped screenshot, keeps
// at most three pages alive by moving a window of three pages along the pictures (never wrapping),
// and closes on a tap.
class RecommendGalleryView : public ui::View, public ui::ScrollViewDelegate, public GATapHandler {
public:
    // initWithFrame: hidden, with an empty frame until the pictures are set.
    static std::shared_ptr<RecommendGalleryView> create(ui::Rect frame);
    explicit RecommendGalleryView(ui::Rect frame);

    void setAutoPlayDicty(ns::Value settings) { autoPlayDicty_ = std::move(settings); }
    const ns::Value& autoPlayDicty() const { return autoPlayDicty_; }
    // The pictures (dictionaries with "picUrl") and the index of the tapped one.
    void setArray(const ns::Array& pictures, int index);
    void setPageControl(std::shared_ptr<EkPageControl> control);

    int currentIndex() const { return currentIndex_; }
    // The picture on screen.
    int shownIndex() const;
    // The pages that exist, left to right as they lie.
    std::vector<std::shared_ptr<GAScrollView>> pages() const;
    const std::shared_ptr<ui::ScrollView>& contentScrollView() const { return contentScrollView_; }

    void showNextImage();
    void showBackImage();
    void handleTap() override;
    void backBtn();

    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

private:
    int count() const { return static_cast<int>(pictures_.size()); }
    double pageWidth() const { return bounds().width(); }
    std::shared_ptr<GAScrollView> makePage(double x);
    void singleContentScrollView();
    void initScrollViewContext();
    void swipeEnded();
    void rotateLeftScroll(double w);
    void rotateRightScroll(double w);
    void updateScrollViewContent();
    void addScrollViewAtIndex(int k, GAScrollView& page);
    void setShownPage(int page);

    ui::Rect givenFrame_;
    ns::Array pictures_;
    ns::Value autoPlayDicty_;
    int currentIndex_ = 0;
    std::shared_ptr<ui::ScrollView> contentScrollView_;
    std::array<std::shared_ptr<GAScrollView>, 3> slots_;
    std::vector<std::shared_ptr<GAScrollView>> plainPages_;
    std::shared_ptr<EkPageControl> pageControl_;
};
