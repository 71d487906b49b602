#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Preview/PreviewOrderHandler.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ScrollView.h"

// "订单详情": one shop order of a built app as one card (delivery, time, note, cancel reason,
// items, totals, payment, logistics) with a bar of the actions its status and pay type allow:
// confirm, ship (courier screen) and cancel (reason screen), each one business.ws handleOrder
// request, after whose success the order is fetched again. The order's status is written back
// into the row record of the order list that opened the screen.
class PreviewOrderDetailView : public IOS7ViewController, public PreviewOrderHandler {
public:
    static constexpr double kBarHeight = 49;

    // The action names of the handling requests (their messages are built from them).
    static constexpr const char* kConfirmName = "确认订单";
    static constexpr const char* kShipName = "确认发货";
    static constexpr const char* kCancelName = "取消订单";

    void setAppId(std::string v) { appId_ = std::move(v); }
    void setGroupId(std::string v) { groupId_ = std::move(v); }
    // The list's own record of the row (shared, not a copy): the screen reads its `id` and
    // `memberId` and writes the fetched `status` into it.
    void setOrderDict(std::shared_ptr<ns::Value> record) { orderDict_ = std::move(record); }
    const std::string& appId() const { return appId_; }
    const std::string& groupId() const { return groupId_; }
    const std::shared_ptr<ns::Value>& orderDict() const { return orderDict_; }

    void viewDidLoad() override;

    // Fetches the order (business.ws order) on a worker; the card is redrawn from a successful
    // reply that carries an order number.
    void refreshData();
    void initOrderDetail();

    void backBtn();
    void historyBtn();
    void viewExpressBtn();
    void shipBtn();
    void cancelOrderBtn();
    void addReasonMsg();

    // The handling actions: one handleOrder request each, on a worker of its own. While one runs
    // (and until the reload after its success ends) the actions are off.
    void confirmOrderBtn();
    void shipOrder(const std::string& logId, const std::string& logNum) override;
    void cancelOrder(const std::string& reason) override;
    bool isHandling() const { return handling_; }

    // The handleOrder request: the eight texts of an action (status "1", "2" or "-1").
    ns::Value handleRequest(const std::string& status, const std::string& reason, const std::string& logId,
                            const std::string& logNum, const std::string& actionName) const;

    const ns::Value& detailDict() const { return detailDict_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<ui::Button>& viewExpressButton() const { return viewExpressBtn_; }
    const std::shared_ptr<ui::Button>& historyButton() const { return historyBtn_; }

private:
    std::shared_ptr<PreviewOrderDetailView> self();
    void buildLayout();
    void push(const std::shared_ptr<ui::ViewController>& screen);
    void applyDetail(const std::optional<ns::Value>& reply);
    void startHandling(ns::Value request);
    // The answer to a handling request of the named action.
    void handleOrder(const std::optional<ns::Value>& reply, const std::string& action);
    void finishHandling();
    void buildActionBar(int status, int payType);
    void enableActions(bool enabled);

    std::string appId_;
    std::string groupId_;
    std::shared_ptr<ns::Value> orderDict_;
    ns::Value detailDict_;
    bool handling_ = false;
    // A successful action's reload is running; the actions come back when it ends.
    bool reloadAfterAction_ = false;

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<ui::Button> viewExpressBtn_;
    std::shared_ptr<ui::Button> historyBtn_;
    std::shared_ptr<ui::View> bottomView_;
};
