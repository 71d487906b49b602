/*
 * Joins a view controller, the page ring and three delegate roles in one object, so that
 * scrolling, taps on a page and the save sheet all act on the same state. The variant given to the
 * constructor steers layout and extras, which lets the subclasses consist of little more than a
 * constructor. Callers hand over pictures and settings first and then let the view load; the
 * protected overrides are how GalleryPageRing asks for counts, frames and page contents.
 */
#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/PicGalleryItem.h"
#include "Classes/StaticItemView/GalleryPageRing.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ViewController.h"

class EkPageControl;
class MainController;

// The picture gallery (module type codes 10 and 4011): pictures that page horizontally without
// end, with auto play, a counter bar, pinch zoom, a long press that saves the picture, and a tap
// that opens the picture's page. PicGalleryViewN2 and PicGalleryViewN3 are its variants.
class PicGalleryView : public ui::ViewController,
                       public GalleryPageRing,
                       public ui::ScrollViewDelegate,
                       public GATapHandler,
                       public ui::ActionSheetDelegate {
public:
    // Captioned adds a text band to each page, Neighbours narrows the pages and stops clipping,
    // and Plain alone gets the long press.
    enum class Variant { Plain, Captioned, Neighbours };

    static std::shared_ptr<PicGalleryView> create(ui::Rect frame) {
        return std::make_shared<PicGalleryView>(frame, Variant::Plain);
    }
    PicGalleryView(ui::Rect frame, Variant variant);

    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    void setAutoPlayDicty(ns::Value settings) { autoPlayDicty_ = std::move(settings); }
    // Call before the view loads, since viewDidLoad takes the count from this list.
    void setArray(const std::vector<std::shared_ptr<PicGalleryItem>>& pictures, int index);
    void setPageControl(std::shared_ptr<EkPageControl> control);

    Variant variant() const { return variant_; }
    ui::Rect frame() const { return frame_; }
    const std::vector<std::shared_ptr<PicGalleryItem>>& allObjectsArray() const { return allObjectsArray_; }
    const std::shared_ptr<GAScrollView>& currentScrollView() const { return currentScrollView_; }
    const std::shared_ptr<ui::View>& topView() const { return topView_; }
    const std::shared_ptr<ui::Label>& currentNumLabel() const { return currentNumLabel_; }
    const std::shared_ptr<ui::Label>& allNumLabel() const { return allNumLabel_; }
    bool longPress() const { return longPress_; }

    void showNextImage();
    void showBackImage();
    void handleTap() override;

    void loadView() override;
    void viewDidLoad() override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;

protected:
    int pictureCount() const override { return static_cast<int>(allObjectsArray_.size()); }
    void addScrollViewAtIndex(int k, GAScrollView& page) override;
    void contentDidUpdate() override;
    void preparePage(GAScrollView& page) override;
    ui::Rect pageFrame(int slot, double w, double h) const override;
    // Must stay equal to the left shift of 10 that pageFrame gives a Neighbours page.
    double pageInset() const override { return variant_ == Variant::Neighbours ? 10 : 0; }
    // Auto play takes the same path as a call for the next picture.
    void playStep() override { showNextImage(); }

private:
    void buildCounterBar(double itemWidth);
    void addLongPressGesture();
    void longPressed();

    Variant variant_;
    // Holds the item's frame until viewDidLoad, which narrows it for Neighbours.
    ui::Rect frame_;
    std::vector<std::shared_ptr<PicGalleryItem>> allObjectsArray_;
    std::shared_ptr<GAScrollView> currentScrollView_;
    ns::Value autoPlayDicty_;
    std::shared_ptr<EkPageControl> pageControl_;
    // Stays null, like the two counter labels, unless style_showNum is true; handleTap then does
    // nothing.
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::Label> currentNumLabel_;
    std::shared_ptr<ui::Label> allNumLabel_;
    // True from the opening of the save sheet until its dismissal.
    bool longPress_ = false;
    std::weak_ptr<MainController> mainController_;
};
