#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/ViewController.h"

class DrawerClient;

// A container with a centre screen and a 260-point menu on the right: opening slides the centre
// to the left to uncover the menu, closing slides it back. A pan to the left on the closed drawer
// opens it; a pan to the right or a tap on the uncovered part of the centre closes it. Screens that
// are DrawerClients get a link to the container and hear before each opening and closing starts and
// after its slide ends.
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
    static constexpr double kSlideDuration = 0.3;
    // How far a finger must move sideways before a pan opens or closes the drawer.
    static constexpr double kPanSlop = 10;

private:
    void layoutDrawer();
    // Moves the centre to its place for the open or closed state on the clock, then runs `done`
    // unless another slide started meanwhile.
    void slide(std::function<void()> done);
    void addPan();
    template <class Step>
    void tell(Step step);

    std::shared_ptr<ui::ViewController> center_;
    std::shared_ptr<ui::ViewController> right_;
    std::shared_ptr<ui::View> closeCover_;  // over the centre while open
    bool open_ = false;
    int slides_ = 0;
};
