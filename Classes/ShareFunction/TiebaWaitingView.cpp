/*
 * Shows a spinning picture in a box in the first window, at most once at a time, and fades it out
 * on request. The showing flag guards both directions: a second show adds nothing, and a second
 * hidden starts no further timer. The timer's block keeps the view alive until it is removed.
 */
#include "Classes/ShareFunction/TiebaWaitingView.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Window.h"

std::shared_ptr<TiebaWaitingView> TiebaWaitingView::create() {
    auto view = std::make_shared<TiebaWaitingView>();
    view->setup();
    return view;
}

TiebaWaitingView::TiebaWaitingView(ui::Rect frame) : ui::ImageView(frame) {}

void TiebaWaitingView::setup() {
    setFrame({0, 0, 80, 80});
    setImage(ui::Image::imageNamed("bg_waiting_160.png"));
    rotationView_ = ui::ImageView::create(ui::Rect{0, 0, 42.5, 42.5});
    rotationView_->setImage(ui::Image::imageNamed("rotation.png"));
    rotationView_->setCenter({40, 40});
    addSubview(rotationView_);
    // One turn of 2π takes a second, and 10000 repeats last about two and three quarter hours.
    spin_ = {"Rotation",
             "transform.rotation.z",
             static_cast<float>(2 * 3.141592653589793),
             1.0,
             10000,
             false,
             false,
             true};
}

void TiebaWaitingView::show() {
    if (isShowing_) return;
    const auto& windows = ui::Application::shared().windows();
    if (windows.empty()) return;
    setCenter(windows.front()->center());
    windows.front()->addSubview(shared_from_this());
    isShowing_ = true;
}

void TiebaWaitingView::hidden() {
    if (!isShowing_) return;
    ui::View::beginAnimations();
    setAlpha(0);
    ui::View::commitAnimations();
    auto me = std::static_pointer_cast<TiebaWaitingView>(shared_from_this());
    ns::RunLoop::main().scheduleTimer(kRemoveDelay, false, [me](ns::Timer&) { me->onRemoveWaiting(); });
    // Cleared at once, while the view stays in the window for the half second of the fade.
    isShowing_ = false;
}

void TiebaWaitingView::onRemoveWaiting() {
    removeFromSuperview();
}
