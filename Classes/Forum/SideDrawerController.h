#pragma once

#include <memory>

#include "Platform/UIKit/ViewController.h"

// A container with a centre screen and a drawer on the right that slides open over it.
class SideDrawerController : public ui::ViewController {
public:
    static std::shared_ptr<SideDrawerController> create(std::shared_ptr<ui::ViewController> center,
                                                        std::shared_ptr<ui::ViewController> rightDrawer);

    const std::shared_ptr<ui::ViewController>& centerViewController() const { return center_; }
    const std::shared_ptr<ui::ViewController>& rightDrawerViewController() const { return right_; }
    bool isRightDrawerOpen() const { return open_; }
    void openRightDrawer();
    void closeDrawer();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static constexpr double kDrawerWidth = 260;
    void layoutDrawer();

    std::shared_ptr<ui::ViewController> center_;
    std::shared_ptr<ui::ViewController> right_;
    bool open_ = false;
};
