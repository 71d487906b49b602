#pragma once

#include <memory>

#include "Classes/StaticItemView/GAPictureView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"

class MainController;

// Whatever owns gallery pages and hears their taps.
class GATapHandler {
public:
    virtual ~GATapHandler() = default;
    virtual void handleTap() = 0;
};

// The zoomable page of the galleries: one picture, fitted and centred, zoom 1 to 2.5; a tap on
// the picture tells the owning gallery and opens the shown record's page.
class GAScrollView : public ui::ScrollView, public ui::ScrollViewDelegate {
public:
    static std::shared_ptr<GAScrollView> create(ui::Rect frame);
    using ui::ScrollView::ScrollView;

    const std::shared_ptr<GAPictureView>& contextImageView() const { return contextImageView_; }
    void setPicGallery(std::weak_ptr<GATapHandler> gallery) { picGallery_ = std::move(gallery); }
    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    const std::shared_ptr<ui::Label>& textLabel() const { return textLabel_; }
    void setTextLabel(std::shared_ptr<ui::Label> label) { textLabel_ = std::move(label); }

    ui::Rect centeredFrameForSize(ui::Size size) const;
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override {
        return contextImageView_;
    }
    void oneWPItemViewSetImage();
    void oneWPItemViewtouchesEnded();
    void layoutSubviews() override;

private:
    std::shared_ptr<GAPictureView> contextImageView_;
    std::weak_ptr<GATapHandler> picGallery_;
    std::weak_ptr<MainController> mainController_;
    std::shared_ptr<ui::Label> textLabel_;
};
