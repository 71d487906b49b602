#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Shop/JsonActionRequest.h"

// The online payment of one order, as the order result and the order detail carry it out: the
// platform signs the order (apliay_sign.action), the payment SDK pays the signed text, and the
// platform is told of the payment (apliay_order.action), whose reply is read. The payment keeps
// itself until its steps end, so that a payment finished after its screen has gone is still
// reported to the platform. An order has one payment at a time: paying it again while its payment
// runs starts nothing. A confirmation that gets no reply is not dropped: the member is told and may
// send it again. Messages are shown here; the screen hears the outcome for its own follow-up while
// it lives.
class OrderPayment : public JsonActionDelegate, public std::enable_shared_from_this<OrderPayment> {
public:
    enum class Outcome { Paid, ConfirmationRefused };
    using Report = std::function<void(Outcome outcome, const std::string& orderId)>;

    // payBtn: starts paying the order, unless its payment runs already.
    static void start(const std::string& orderId, Report report);
    // Payments whose steps have not ended.
    static size_t running();

    void requestFinished(const JsonActionRequest& request) override;
    void requestFailed(const JsonActionRequest& request) override;
    // Tells the platform the order was paid.
    void paySuccess();

    const std::string& orderId() const { return orderId_; }

private:
    void askToConfirmAgain();
    void end();
    ns::Value body() const;

    std::string orderId_;
    Report report_;
};
