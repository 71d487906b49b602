#pragma once

#include <memory>

#include "Platform/UIKit/ViewController.h"

class DrawerClient;

// A container with a centre screen and a 260-point menu on the right: opening slides the centre
// to the left to uncover the menu; a tap on the uncovered part of the centre closes it. Screens that
// are DrawerClients get a link to the container and hear of each opening and closing.
class SideDrawerController : public ui::ViewController {
public:
    static std::shared_ptr<SideDrawerController> create(std::shared_ptr<ui::ViewController> center,
                                                        std::shared_ptr<ui::ViewController> rightDrawer);

    const std::shared_ptr<ui::ViewController>& centerViewController() const { return center_; }
    const std::shared_ptr<ui::ViewController>& rightDrawerViewController() const { return right_; }
    bool isRightDrawerOpen() const { return open_; }
    // open and close
    void openRightDrawer();
    void closeDrawer();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    static constexpr double kDrawerWidth = 260;

private:
    void layoutDrawer();
    template <class Step>
    void tell(Step step);

    std::shared_ptr<ui::ViewController> center_;
    std::shared_ptr<ui::ViewController> right_;
    std::shared_ptr<ui::View> closeCover_;  // over the centre while open
    bool open_ = false;
};
