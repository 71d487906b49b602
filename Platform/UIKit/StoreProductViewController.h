#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ViewController.h"

namespace ui {

class StoreProductViewController;

class StoreProductViewControllerDelegate {
public:
    virtual ~StoreProductViewControllerDelegate() = default;
    virtual void productViewControllerDidFinish(StoreProductViewController& controller) {}
};

// The parameter that names the App Store item to show.
inline constexpr const char* kStoreProductParameterITunesItemIdentifier = "id";

// The system's in-app App Store sheet: it shows the product it was asked to load (recorded); the
// person closes it with finish(), which the delegate hears.
class StoreProductViewController : public ViewController {
public:
    static std::shared_ptr<StoreProductViewController> create() {
        return std::make_shared<StoreProductViewController>();
    }

    void setDelegate(std::weak_ptr<StoreProductViewControllerDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<StoreProductViewControllerDelegate> delegate() const { return delegate_.lock(); }

    void loadProductWithParameters(ns::Value parameters) { parameters_ = std::move(parameters); }
    const ns::Value& productParameters() const { return parameters_; }

    // The person closes the sheet.
    void finish() {
        if (auto d = delegate()) d->productViewControllerDidFinish(*this);
    }

private:
    std::weak_ptr<StoreProductViewControllerDelegate> delegate_;
    ns::Value parameters_;
};

}  // namespace ui
