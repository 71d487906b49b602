#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/StaticItemView/GalleryPageRing.h"
#include "Platform/UIKit/ViewController.h"

class MainController;

// The picture animation (module type code 11): pictures of the client resource directory that
// a timer flips through in place for a number of passes; it plays by itself or after a tap, and
// a double tap zooms the picture in the middle.
class PicAnimationView : public ui::ViewController, public GalleryPageRing, public ui::ScrollViewDelegate {
public:
    static std::shared_ptr<PicAnimationView> create(ui::Rect frame) {
        return std::make_shared<PicAnimationView>(frame);
    }
    explicit PicAnimationView(ui::Rect frame) : frame_(frame) {}

    void setNFlag(std::string flag) { nFlag_ = std::move(flag); }
    void setNPageId(std::string id) { nPageId_ = std::move(id); }
    const std::string& nFlag() const { return nFlag_; }
    const std::string& nPageId() const { return nPageId_; }
    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    void setAutoPlayDicty(ns::Value settings) { autoPlayDicty_ = std::move(settings); }
    void setArray(const std::vector<std::string>& pictures, int index);
    const std::vector<std::string>& allObjectsArray() const { return allObjectsArray_; }
    ui::Rect frame() const { return frame_; }

    void showNextImage();
    void handleTap();
    void handleTap2();

    void loadView() override;
    void viewDidLoad() override;

protected:
    int pictureCount() const override { return static_cast<int>(allObjectsArray_.size()); }
    void addScrollViewAtIndex(int k, GAScrollView& page) override;
    void playStep() override { showNextImage(); }

private:
    void play();

    ui::Rect frame_;
    std::vector<std::string> allObjectsArray_;
    ns::Value autoPlayDicty_;
    std::string nFlag_;
    std::string nPageId_;
    std::weak_ptr<MainController> mainController_;
};
