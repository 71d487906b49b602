#include "Classes/Forum/SideDrawerController.h"

#include <algorithm>

std::shared_ptr<SideDrawerController> SideDrawerController::create(
    std::shared_ptr<ui::ViewController> center, std::shared_ptr<ui::ViewController> rightDrawer) {
    auto drawer = std::make_shared<SideDrawerController>();
    drawer->center_ = std::move(center);
    drawer->right_ = std::move(rightDrawer);
    if (drawer->right_) drawer->addChildViewController(drawer->right_);
    if (drawer->center_) drawer->addChildViewController(drawer->center_);
    return drawer;
}

void SideDrawerController::viewDidLoad() {
    if (right_) view()->addSubview(right_->view());
    if (center_) view()->addSubview(center_->view());
    layoutDrawer();
}

void SideDrawerController::viewWillAppear(bool animated) {
    layoutDrawer();
}

void SideDrawerController::openRightDrawer() {
    open_ = true;
    if (isViewLoaded()) layoutDrawer();
}

void SideDrawerController::closeDrawer() {
    open_ = false;
    if (isViewLoaded()) layoutDrawer();
}

void SideDrawerController::layoutDrawer() {
    const ui::Rect bounds = view()->bounds();
    const double width = std::min(kDrawerWidth, bounds.size.width);
    if (right_) {
        right_->view()->setFrame({bounds.width() - width, 0, width, bounds.height()});
        right_->view()->setHidden(!open_);
    }
    if (center_) center_->view()->setFrame({open_ ? -width : 0, 0, bounds.width(), bounds.height()});
}
