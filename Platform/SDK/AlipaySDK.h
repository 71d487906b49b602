#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/SDK/SdkRecord.h"

// Stand-in of the Alipay SDK. A payment is started with the order text and the client's URL
// scheme; the Alipay application answers through the incoming URL
//   "<scheme>://safepay/?resultStatus=S&memo=M&result=R"
// where R is the order text followed by the payment's own fields ("&success=\"true\"..."). The
// SDK accepts a result only for a payment it started: same scheme and a result that begins with
// that payment's order text. The result dictionary (resultStatus, memo, result) goes to the
// payment's callback.
class AlipaySDK {
public:
    using CompletionBlock = std::function<void(const ns::Value& resultDic)>;

    // The bundle identifiers of the Alipay application, the only source of payment results.
    static bool isPaymentApplication(std::string_view sourceApplication);

    static AlipaySDK& defaultService();

    // Starts a payment (recorded; the Alipay application is opened).
    void payOrder(const std::string& orderString, const std::string& fromScheme, CompletionBlock callback);
    // Reads a payment result URL. True when it answers a payment in progress, whose callback then
    // gets the result; false, with nothing called, for anything else. (The stand-by callback is
    // for a payment whose own callback was lost; the stand-in never loses one.)
    bool processOrderWithPaymentResult(const std::string& url, CompletionBlock standbyCallback);

    // The bundle identifier with which the Alipay application opens the client.
    static constexpr const char* kApplication = "com.alipay.iphoneclient";
    // What the Alipay application answers to the oldest payment in progress when the member ends it
    // with that result (9000 paid, 6001 cancelled, 4000 failed): the URL it opens the client with;
    // none while no payment is in progress. The payment stays in progress until that URL comes in.
    std::optional<std::string> resultURL(int resultStatus);

    // Orders started so far, and every URL handed to processOrderWithPaymentResult, in order.
    sdk::SdkRecord& orders() { return orders_; }
    sdk::SdkRecord& receivedURLs() { return receivedURLs_; }
    // Forgets payments in progress and the records (tests).
    void reset();

private:
    struct Payment {
        std::string orderString;
        std::string scheme;
        CompletionBlock callback;
    };
    std::mutex mutex_;
    std::vector<Payment> payments_;
    sdk::SdkRecord orders_;
    sdk::SdkRecord receivedURLs_;
};
