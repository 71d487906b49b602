/*
 * Shows a centre screen that slides left to uncover a menu at the right edge. Taps on the cover
 * and sideways drags lead to openRightDrawer or closeDrawer, which tell both screens, flip open_
 * and start a slide. layoutDrawer derives every frame from open_, so the flag has to change before
 * the slide begins.
 */
#include "Classes/Forum/SideDrawerController.h"

#include <algorithm>
#include <cmath>

#include "Classes/Forum/DrawerClient.h"
#include "Classes/Forum/ForumLook.h"
#include "Platform/UIKit/PanGestureRecognizer.h"

namespace {

// A pan that begins only for the sideways drags its test accepts.
class SidewaysPanGestureRecognizer : public ui::PanGestureRecognizer {
public:
    using Accepts = std::function<bool(double dx)>;
    SidewaysPanGestureRecognizer(Accepts accepts, Action action)
        : ui::PanGestureRecognizer(std::move(action)), accepts_(std::move(accepts)) {}
    // dx is negative for a drag to the left. A drag from (100, 50) to (60, 70) has dx -40 and dy
    // 20 and counts as sideways; equal distances do not.
    bool matches(const ui::Gesture& g) const override {
        const double dx = g.end.x - g.start.x, dy = g.end.y - g.start.y;
        return ui::PanGestureRecognizer::matches(g) && std::abs(dx) > std::abs(dy) &&
               std::abs(dx) >= SideDrawerController::kPanSlop && accepts_(dx);
    }

private:
    Accepts accepts_;
};

}  // namespace

std::shared_ptr<SideDrawerController> SideDrawerController::create(
    std::shared_ptr<ui::ViewController> center, std::shared_ptr<ui::ViewController> rightDrawer) {
    auto drawer = std::make_shared<SideDrawerController>();
    drawer->center_ = std::move(center);
    drawer->right_ = std::move(rightDrawer);
    if (drawer->right_) drawer->addChildViewController(drawer->right_);
    if (drawer->center_) drawer->addChildViewController(drawer->center_);
    // Screens that are no DrawerClient, or are null, fail the cast and are passed over.
    for (const auto& screen : {drawer->center_, drawer->right_})
        if (auto client = std::dynamic_pointer_cast<DrawerClient>(screen)) client->setDrawer(drawer);
    return drawer;
}

void SideDrawerController::viewDidLoad() {
    // The order sets what covers what: the menu lowest, the centre over it, the cover on top to
    // catch the closing tap.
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
    addPan();
    layoutDrawer();
}

void SideDrawerController::addPan() {
    std::weak_ptr<SideDrawerController> weak =
        std::static_pointer_cast<SideDrawerController>(shared_from_this());
    // Closed, a drag to the left opens; open, a drag to the right closes.
    auto pan = std::make_shared<SidewaysPanGestureRecognizer>(
        [weak](double dx) {
            auto me = weak.lock();
            return me && (me->open_ ? dx > 0 : dx < 0);
        },
        [weak](ui::GestureRecognizer& recognizer) {
            auto me = weak.lock();
            // The screens do not follow the finger; the whole slide starts when the drag ends.
            if (!me || recognizer.state() != ui::GestureState::Ended) return;
            if (me->open_) {
                me->closeDrawer();
            } else {
                me->openRightDrawer();
            }
        });
    view()->addGestureRecognizer(pan);
}

void SideDrawerController::viewWillAppear(bool) {
    layoutDrawer();
}

// Calls one DrawerClient method on the centre first, then on the menu.
template <class Step>
void SideDrawerController::tell(Step step) {
    for (const auto& screen : {center_, right_})
        if (auto client = std::dynamic_pointer_cast<DrawerClient>(screen)) (client.get()->*step)(*this);
}

void SideDrawerController::openRightDrawer() {
    // A repeated call ends here, so the clients are not told twice.
    if (open_) return;
    tell(&DrawerClient::drawerControllerWillOpen);
    open_ = true;
    // With no view there is nothing to slide, and the second message follows at once.
    if (!isViewLoaded()) return tell(&DrawerClient::drawerControllerDidOpen);
    // The menu's view has been in place since viewDidLoad, so its appearance is announced by hand.
    if (right_) right_->viewWillAppear(true);
    std::weak_ptr<SideDrawerController> weak =
        std::static_pointer_cast<SideDrawerController>(shared_from_this());
    slide([weak] {
        if (auto me = weak.lock()) me->tell(&DrawerClient::drawerControllerDidOpen);
    });
}

void SideDrawerController::closeDrawer() {
    if (!open_) return;
    tell(&DrawerClient::drawerControllerWillClose);
    open_ = false;
    if (!isViewLoaded()) return tell(&DrawerClient::drawerControllerDidClose);
    std::weak_ptr<SideDrawerController> weak =
        std::static_pointer_cast<SideDrawerController>(shared_from_this());
    slide([weak] {
        if (auto me = weak.lock()) me->tell(&DrawerClient::drawerControllerDidClose);
    });
}

void SideDrawerController::slide(std::function<void()> done) {
    // Numbers the slides so that only the latest one finishes. If a close starts during an opening
    // slide, the opening finds slides_ at 2 instead of 1 and stops, and its clients get no
    // drawerControllerDidOpen.
    const int slide = ++slides_;
    std::weak_ptr<SideDrawerController> weak =
        std::static_pointer_cast<SideDrawerController>(shared_from_this());
    ui::View::animate(
        kSlideDuration, 0, ui::AnimationOptionCurveEaseOut,
        [this] {
            layoutDrawer();
            // The menu stays uncovered until the centre has closed over it.
            if (right_) right_->view()->setHidden(false);
        },
        [weak, slide, done = std::move(done)](bool) {
            auto me = weak.lock();
            if (!me || me->slides_ != slide) return;
            // Hides the menu after a close, which the animation block had kept visible.
            me->layoutDrawer();
            done();
        });
}

void SideDrawerController::layoutDrawer() {
    // The menu is at most as wide as the screen. With 260 in bounds of 320 it stands at 60; open,
    // the centre moves to -260, and the cover lies over the 60 points of it that still show.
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
