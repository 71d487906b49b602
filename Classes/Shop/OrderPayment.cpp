/*
 * Carries one order's payment through a chain of callbacks: sign request, payment SDK, confirm
 * request, report. A static set owns the running payments, which keeps them alive between steps
 * and also serves to refuse a second payment of the same order. Each path that stops the chain has
 * to reach end(), because an entry left in the set makes start() ignore that order from then on.
 */
#include "Classes/Shop/OrderPayment.h"

#include <set>

#include "Classes/ShareFunction/AlertBlock.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/Shop/AlipayManager.h"
#include "Classes/Shop/ShopLook.h"

namespace {

// The payments under way (main thread only).
std::set<std::shared_ptr<OrderPayment>>& underWay() {
    // Being a function-local static, the set is created on first use; it has no lock, so the
    // main-thread rule is what protects it.
    static std::set<std::shared_ptr<OrderPayment>> payments;
    return payments;
}

}  // namespace

void OrderPayment::start(const std::string& orderId, Report report) {
    for (const auto& payment : underWay())
        if (payment->orderId_ == orderId) return;
    auto payment = std::make_shared<OrderPayment>();
    payment->orderId_ = orderId;
    payment->report_ = std::move(report);
    // The payment joins the set only if the request was accepted. After a refused send nothing is
    // kept, and the same order can be started again.
    if (JsonActionRequest::send("apliay_sign.action", payment->body(), JsonActionRequest::Sign, payment))
        underWay().insert(payment);
}

size_t OrderPayment::running() {
    return underWay().size();
}

ns::Value OrderPayment::body() const {
    return ServiceReply::memberRequest({{"orderId", orderId_}});
}

void OrderPayment::requestFinished(const JsonActionRequest& request) {
    const ns::Value& reply = request.reply();
    if (request.tag() == JsonActionRequest::Sign) {
        // A zero retFlag ends the payment before any money moves; the screen's report_ is not
        // called, since it is reserved for the reply to the confirmation.
        if (reply["retFlag"].intValue() == 0) {
            ShopLook::toast(ServiceReply::message(reply, "订单签名失败！"));
            return end();
        }
        Product product;
        product.privateKey = reply["sign"].description();
        // The SDK's callback holds the payment weakly, leaving the set as the owner. Once end()
        // has run and nothing else holds the payment, a late callback finds nothing to lock and
        // does nothing.
        std::weak_ptr<OrderPayment> weak = shared_from_this();
        AlipayManager::shareManager().payOrderWithProduct(product, [weak](const ns::Value& resultDic) {
            auto me = weak.lock();
            if (!me) return;
            if (resultDic["resultStatus"].intValue() == 9000) return me->paySuccess();
            AlertBlock::create("温馨提示", "付款失败", "确定", std::nullopt, nullptr)->show();
            me->end();
        });
        return;
    }
    if (request.tag() == JsonActionRequest::Confirm) {
        const bool paid = reply["retFlag"].boolValue();
        ShopLook::toast(paid ? std::string("支付成功！") : ServiceReply::message(reply, "支付确认失败！"));
        // Reported before end(), while the set still owns this object and its report_.
        if (report_) report_(paid ? Outcome::Paid : Outcome::ConfirmationRefused, orderId_);
        end();
    }
}

void OrderPayment::requestFailed(const JsonActionRequest& request) {
    // The two requests fail differently: without a signature nothing was paid, so the payment just
    // ends, but a lost confirmation concerns money already paid and must be offered again.
    if (request.tag() == JsonActionRequest::Confirm) return askToConfirmAgain();
    end();
}

// Paid in the payment application, but the platform has not heard of it.
void OrderPayment::askToConfirmAgain() {
    auto me = shared_from_this();
    AlertBlock::create("温馨提示", "付款结果未能送达，订单仍显示未付款。是否重新提交？", "取消", "重试",
                       [me](long index) {
                           // Index 1 is the second button, "重试", which sends the confirmation
                           // again without paying again; another failure leads back to this
                           // question. Any other index gives up and ends the payment.
                           if (index == 1)
                               me->paySuccess();
                           else
                               me->end();
                       })
        ->show();
}

void OrderPayment::paySuccess() {
    if (!JsonActionRequest::send("apliay_order.action", body(), JsonActionRequest::Confirm,
                                 shared_from_this()))
        end();
}

void OrderPayment::end() {
    // The temporary from shared_from_this() keeps the object alive until erase has returned, even
    // if the set held the last reference.
    underWay().erase(shared_from_this());
}
