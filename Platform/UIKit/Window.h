#pragma once

#include <memory>

#include "Platform/UIKit/View.h"

namespace ui {

class Keyboard;
class ViewController;

// The root of a view tree. The key window shows its root controller's view and, over it, the
// views of the controllers presented from it.
class Window : public View {
public:
    // A window covering the screen.
    static std::shared_ptr<Window> create();
    static std::shared_ptr<Window> create(Rect frame);
    explicit Window(Rect frame);

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);
    // Makes this the application's key window, shows it and lets the root controller appear.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
    // Moves the first responder to view, asking the current one to resign first.
    bool makeFirstResponder(const std::shared_ptr<View>& view);
    void clearFirstResponder();
    // Up while a text input is the first responder.
    const std::shared_ptr<Keyboard>& keyboard() const { return keyboard_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ViewController> root_;
    std::weak_ptr<View> firstResponder_;
    std::shared_ptr<Keyboard> keyboard_;
    bool visible_ = false;
};

}  // namespace ui
