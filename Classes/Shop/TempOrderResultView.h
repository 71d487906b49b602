#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ScrollView.h"

class ShopCartListView;

// The orders just placed, one card each with number, amount, pay type and state; an unpaid online
// order is paid from its card. Done returns to the screen that opened the cart.
class TempOrderResultView : public IOS7ViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setIds(std::string ids) { ids_ = std::move(ids); }
    const std::string& ids() const { return ids_; }
    void setShopCartListView(std::weak_ptr<ShopCartListView> cart) { shopCartListView_ = std::move(cart); }

    void doneBtn();
    // Pays the order of the card.
    void payBtn(const std::string& orderId);
    void loadData();
    void initOrderResultView();

    const std::vector<ns::Value>& orders() const { return orders_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scroll_; }

private:
    std::shared_ptr<TempOrderResultView> self();

    std::string ids_;
    std::weak_ptr<ShopCartListView> shopCartListView_;
    std::vector<ns::Value> orders_;
    bool loaded_ = false;
    std::shared_ptr<ui::ScrollView> scroll_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
};
