#include "Classes/Forum/SideDrawerController.h"

#include <algorithm>

#include "Classes/Forum/DrawerClient.h"
#include "Classes/Forum/ForumLook.h"

std::shared_ptr<SideDrawerController> SideDrawerController::create(
    std::shared_ptr<ui::ViewController> center, std::shared_ptr<ui::ViewController> rightDrawer) {
    auto drawer = std::make_shared<SideDrawerController>();
    drawer->center_ = std::move(center);
    drawer->right_ = std::move(rightDrawer);
    if (drawer->right_) drawer->addChildViewController(drawer->right_);
    if (drawer->center_) drawer->addChildViewController(drawer->center_);
    for (const auto& screen : {drawer->center_, drawer->right_})
        if (auto client = std::dynamic_pointer_cast<DrawerClient>(screen)) client->setDrawer(drawer);
    return drawer;
}

void SideDrawerController::viewDidLoad() {
    if (right_) view()->addSubview(right_->view());
    if (center_) view()->addSubview(center_->view());
    closeCover_ = ui::View::create();
    closeCover_->setBackgroundColor(ui::Color::clear());
    std::weak_ptr<SideDrawerController> weak =
        std::static_pointer_cast<SideDrawerController>(shared_from_this());
    ForumLook::onTap(closeCover_, [weak] {
        if (auto me = weak.lock()) me->closeDrawer();
    });
    view()->addSubview(closeCover_);
    layoutDrawer();
}

void SideDrawerController::viewWillAppear(bool) {
    layoutDrawer();
}

template <class Step>
void SideDrawerController::tell(Step step) {
    for (const auto& screen : {center_, right_})
        if (auto client = std::dynamic_pointer_cast<DrawerClient>(screen)) (client.get()->*step)(*this);
}

void SideDrawerController::openRightDrawer() {
    if (open_) return;
    tell(&DrawerClient::drawerControllerWillOpen);
    open_ = true;
    if (isViewLoaded()) {
        if (right_) right_->viewWillAppear(true);
        layoutDrawer();
    }
    tell(&DrawerClient::drawerControllerDidOpen);
}

void SideDrawerController::closeDrawer() {
    if (!open_) return;
    tell(&DrawerClient::drawerControllerWillClose);
    open_ = false;
    if (isViewLoaded()) layoutDrawer();
    tell(&DrawerClient::drawerControllerDidClose);
}

void SideDrawerController::layoutDrawer() {
    const ui::Rect bounds = view()->bounds();
    const double width = std::min(kDrawerWidth, bounds.size.width);
    if (right_) {
        right_->view()->setFrame({bounds.width() - width, 0, width, bounds.height()});
        right_->view()->setHidden(!open_);
    }
    if (center_) center_->view()->setFrame({open_ ? -width : 0, 0, bounds.width(), bounds.height()});
    if (closeCover_) {
        closeCover_->setFrame({0, 0, bounds.width() - width, bounds.height()});
        closeCover_->setHidden(!open_);
        view()->bringSubviewToFront(closeCover_);
    }
}
