#pragma once

#include <memory>

#include "Platform/UIKit/ViewController.h"

// The shopping cart. Its content belongs to a later part of the client; until then it is a plain
// screen of this name that keeps the screen it returns to after an order.
class ShopCartListView : public ui::ViewController {
public:
    void setPreViewController(std::weak_ptr<ui::ViewController> controller) {
        preViewController_ = std::move(controller);
    }
    std::shared_ptr<ui::ViewController> preViewController() const { return preViewController_.lock(); }

private:
    std::weak_ptr<ui::ViewController> preViewController_;
};
