#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Forum/TiebaImgInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/StaticItemView/GAScrollView.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

// The forum's full-screen picture viewer on black: one picture at a time, paging sideways without
// end (after the last picture comes the first), each picture zoomable, its place shown as n/m near
// the bottom; a long press offers to save the picture to the album, a tap closes the viewer. Five
// pages serve any number of pictures: three slots of a ring and one more outside each end.
class TiebaGalleryView : public IOS7ViewController,
                         public ui::ScrollViewDelegate,
                         public ui::ActionSheetDelegate,
                         public GATapHandler {
public:
    // initWithImgArray:atIndex: An empty list shows nothing but closes on a tap; a start index outside
    // the list opens on the first picture.
    TiebaGalleryView(std::vector<TiebaImgInfo> imageArray, int index);

    void viewDidLoad() override;

    void handleTap() override;
    void longPress(ui::GestureRecognizer& gesture);
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;

    int currentIndex() const { return currentIndex_; }
    const std::shared_ptr<ui::Label>& imageLabel() const { return imageLabel_; }
    const std::shared_ptr<GAScrollView>& currentScrollView() const { return currentScrollView_; }
    const std::shared_ptr<ui::ScrollView>& baseScrollView() const { return baseScrollView_; }
    // The picture address each page shows: start, left, centre, right, end.
    std::vector<std::string> shownAddresses() const;

private:
    int count() const { return static_cast<int>(imageArray_.size()); }
    void settle();
    void fillContents();
    void showPicture(GAScrollView& page, int index);
    void rotate(bool right);
    std::shared_ptr<GAScrollView> makePage(double x);

    std::vector<TiebaImgInfo> imageArray_;
    int currentIndex_ = 0;
    std::shared_ptr<ui::ScrollView> baseScrollView_;
    std::array<std::shared_ptr<GAScrollView>, 3> gaScrollView_;
    std::shared_ptr<GAScrollView> startScrollView_, endScrollView_, currentScrollView_;
    std::vector<std::string> pageAddresses_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Label> imageLabel_;
    bool longPress_ = false;
};
