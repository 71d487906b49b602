/*
 * Holds started payments in a list and pairs each incoming result URL with one of them by scheme
 * and order text. payOrder appends an entry, resultURL builds an answer for the oldest one and
 * leaves it in place, and processOrderWithPaymentResult removes the matching entry and calls its
 * callback. mutex_ guards the payment list only; the two records do their own locking.
 */
#include "Platform/SDK/AlipaySDK.h"

#include <cctype>

#include "Platform/Foundation/Url.h"
#include "Platform/SDK/SdkUrl.h"

namespace {

// A value of an URL's query: every byte but letters, digits and -._~ escaped.
std::string queryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read unsigned: a negative char from UTF-8 text would be invalid for isalnum and
    // give a negative index into hex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: '=' is 0x3D, so it becomes "%3D".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool AlipaySDK::isPaymentApplication(std::string_view sourceApplication) {
    return sourceApplication == "com.alipay.iphoneclient" || sourceApplication == "com.alipay.iphoneclientHD";
}

AlipaySDK& AlipaySDK::defaultService() {
    static AlipaySDK service;
    return service;
}

void AlipaySDK::payOrder(const std::string& orderString, const std::string& fromScheme,
                         CompletionBlock callback) {
    orders_.add(orderString);
    std::lock_guard lock(mutex_);
    payments_.push_back({orderString, fromScheme, std::move(callback)});
}

bool AlipaySDK::processOrderWithPaymentResult(const std::string& url, CompletionBlock standbyCallback) {
    receivedURLs_.add(url);
    const ns::Url parts = ns::Url::parse(url);
    if (parts.host != "safepay") return false;
    auto items = sdk::queryItems(parts.query);
    if (!items.count("resultStatus") || !items.count("result")) return false;
    const std::string& result = items["result"];
    CompletionBlock callback;
    bool found = false;
    {
        std::lock_guard lock(mutex_);
        for (auto it = payments_.begin(); it != payments_.end(); ++it) {
            // An empty order text would be a prefix of every result, so such a payment never
            // matches. The scan runs oldest first, so of two equal orders the earlier is answered.
            if (!it->orderString.empty() && sdk::sameScheme(it->scheme, parts.scheme) &&
                result.compare(0, it->orderString.size(), it->orderString) == 0) {
                // The entry is taken out under the lock but its callback runs after release, so
                // the callback may call payOrder without deadlock. The same URL delivered again
                // finds no entry and returns false.
                callback = std::move(it->callback);
                payments_.erase(it);
                found = true;
                break;
            }
        }
    }
    if (!found) return false;
    ns::Value resultDic;
    resultDic.set("resultStatus", items["resultStatus"]);
    // A URL without a memo yields an empty one; the insertion this causes does not invalidate the
    // reference result, since map nodes stay put.
    resultDic.set("memo", items["memo"]);
    resultDic.set("result", result);
    if (callback) callback(resultDic);
    return true;
}

std::optional<std::string> AlipaySDK::resultURL(int resultStatus) {
    std::lock_guard lock(mutex_);
    if (payments_.empty()) return std::nullopt;
    const Payment& payment = payments_.front();
    // For order "a=1" and status 9000 this gives a=1&success="true", which keeps the order text as
    // the prefix that the matching needs. Escaping it below keeps its '&' from splitting the
    // query.
    const std::string result =
        payment.orderString + (resultStatus == 9000 ? "&success=\"true\"" : "&success=\"false\"");
    const char* memo = resultStatus == 9000 ? "" : resultStatus == 6001 ? "用户中途取消" : "订单支付失败";
    return payment.scheme + "://safepay/?resultStatus=" + std::to_string(resultStatus) +
           "&memo=" + queryValue(memo) + "&result=" + queryValue(result);
}

// Payments still in progress are dropped without calling their callbacks.
void AlipaySDK::reset() {
    {
        std::lock_guard lock(mutex_);
        payments_.clear();
    }
    orders_.clear();
    receivedURLs_.clear();
}
