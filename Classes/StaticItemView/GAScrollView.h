#pragma once

#include <memory>

#include "Classes/ShareFunction/CenteringZoomView.h"
#include "Classes/StaticItemView/GAPictureView.h"
#include "Platform/UIKit/Label.h"

class MainController;

// Whatever owns gallery pages and hears their taps.
class GATapHandler {
public:
    virtual ~GATapHandler() = default;
    virtual void handleTap() = 0;
};

// The zoomable page of the galleries: one picture, fitted and centred, zoom 1 to 2.5; a tap on
// the picture tells the owning gallery and opens the shown record's page.
class GAScrollView : public CenteringZoomView {
public:
    static std::shared_ptr<GAScrollView> create(ui::Rect frame);
    explicit GAScrollView(ui::Rect frame) : CenteringZoomView(frame) {}

    const std::shared_ptr<GAPictureView>& contextImageView() const { return contextImageView_; }
    void setPicGallery(std::weak_ptr<GATapHandler> gallery) { picGallery_ = std::move(gallery); }
    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    const std::shared_ptr<ui::Label>& textLabel() const { return textLabel_; }
    void setTextLabel(std::shared_ptr<ui::Label> label) { textLabel_ = std::move(label); }

    void oneWPItemViewSetImage();
    void oneWPItemViewtouchesEnded();

protected:
    std::shared_ptr<ui::View> zoomedView() const override { return contextImageView_; }

private:
    std::shared_ptr<GAPictureView> contextImageView_;
    std::weak_ptr<GATapHandler> picGallery_;
    std::weak_ptr<MainController> mainController_;
    std::shared_ptr<ui::Label> textLabel_;
};
