#pragma once

#include <memory>

#include "Classes/Config/View720ItemInfo.h"
#include "Platform/Panorama/PanoramaView.h"
#include "Platform/UIKit/ViewController.h"

// The 720° component (module type code 13): one panorama picture wrapped on a sphere and turned
// by the device's orientation. Its view takes the frame given at creation.
class SPageView720 : public ui::ViewController {
public:
    SPageView720(ui::Rect frame, std::shared_ptr<View720ItemInfo> info);
    static std::shared_ptr<SPageView720> create(ui::Rect frame, std::shared_ptr<View720ItemInfo> info) {
        return std::make_shared<SPageView720>(frame, std::move(info));
    }

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<View720ItemInfo>& sPageView720Info() const { return sPageView720Info_; }
    const std::shared_ptr<pl::PanoramaView>& plView() const { return plView_; }
    ui::Rect frame() const { return frame_; }

    // The picture redrawn at width x height points.
    static std::shared_ptr<const ui::Image> changeSize(const ui::Image& picture, double width, double height);
    // The picture made small enough for a texture: a quarter of its size when it is larger than
    // the limit, then halved again as long as it is still larger.
    static std::shared_ptr<const ui::Image> fitTexture(std::shared_ptr<const ui::Image> picture);

private:
    ui::Rect frame_;
    std::shared_ptr<View720ItemInfo> sPageView720Info_;
    std::shared_ptr<pl::PanoramaView> plView_;
};
