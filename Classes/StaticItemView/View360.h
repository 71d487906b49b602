#pragma once

#include <memory>

#include "Classes/Config/View360Info.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"

class MainController;

// The 360° component (module type code 12): pictures taken around an object; each movement of
// a finger across the view shows the next (leftward) or previous (rightward) picture.
class View360 : public ui::View {
public:
    static std::shared_ptr<View360> create(ui::Rect frame, std::shared_ptr<View360Info> info);
    View360(ui::Rect frame, std::shared_ptr<View360Info> info);

    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    int curImageIndex() const { return curImageIndex_; }

    // Each shows the picture at curImageIndex, then moves the index one forward or back.
    void showNextImage();
    void showPriviousImage();

    void touchesBegan(ui::Point p) override;
    void touchesMoved(ui::Point p) override;
    void touchesEnded(ui::Point p) override {}

private:
    void build();
    void showCurrent();

    std::shared_ptr<View360Info> view360Info_;
    ns::Array totalArray_;
    std::shared_ptr<ui::ImageView> imageView_;
    double locationX_ = 0;
    int curImageIndex_ = 0;
    std::weak_ptr<MainController> mainController_;
};
