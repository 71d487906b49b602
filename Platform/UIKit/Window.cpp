/*
 * Keeps a window's root controller, its visible state and its first responder in step. Changing
 * the root of a visible window runs the appearance calls of both controllers, while a window not
 * yet visible leaves them to makeKeyAndVisible. Each change of first responder is passed to the
 * keyboard.
 */
#include "Platform/UIKit/Window.h"

#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/KeyInput.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/ViewController.h"

namespace ui {

std::shared_ptr<Window> Window::create() {
    return create(Screen::main().bounds());
}

std::shared_ptr<Window> Window::create(Rect frame) {
    return std::make_shared<Window>(frame);
}

Window::Window(Rect frame) : View(frame), keyboard_(std::make_shared<Keyboard>()) {}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == root_) return;
    auto old = root_;
    bool showing = visible_;
    if (old && old->isViewLoaded()) {
        // The old view leaves the window between the two appearance calls, and only a controller
        // whose view was loaded gets them.
        if (showing) old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        if (showing) old->endAppearanceTransition();
    }
    root_ = std::move(controller);
    if (!root_) return;
    auto view = root_->view();
    view->setFrame(bounds());
    // At the bottom, so views already in the window stay above the root view.
    insertSubview(view, 0);
    if (showing) {
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible() {
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    Application::shared().makeKeyWindow(self);
    setHidden(false);
    // Later calls only make the window key and unhide it; the root controller is not told again
    // that it appears.
    if (visible_) return;
    visible_ = true;
    if (root_) {
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    }
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow().get() == this;
}

bool Window::makeFirstResponder(const std::shared_ptr<View>& view) {
    auto current = firstResponder();
    if (current == view) return true;
    // A current responder that refuses to resign keeps its place, and the keyboard is not touched.
    if (current && !current->resignFirstResponder()) return false;
    firstResponder_ = view;
    // A null view, or one that takes no key input, gives null here, which tells the keyboard there
    // is no input.
    const auto* input = dynamic_cast<const KeyInput*>(view.get());
    keyboard_->inputChanged(input != nullptr, input ? input->inputAccessoryView() : nullptr,
                            weak_from_this());
    return true;
}

void Window::clearFirstResponder() {
    firstResponder_.reset();
    keyboard_->inputChanged(false, nullptr, weak_from_this());
}

void Window::layoutSubviews() {
    // The root view is resized only while it sits directly in this window, so one moved elsewhere
    // keeps its frame.
    if (root_ && root_->isViewLoaded() && root_->view()->superview().get() == this)
        root_->view()->setFrame(bounds());
}

}  // namespace ui
