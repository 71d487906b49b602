/*
 * Hands a product's order text to the payment SDK through one shared manager and passes the result
 * on.
 */
#include "Classes/Shop/AlipayManager.h"

#include "Platform/SDK/AlipaySDK.h"

AlipayManager& AlipayManager::shareManager() {
    static AlipayManager manager;
    return manager;
}

void AlipayManager::payOrderWithProduct(const Product& product,
                                        std::function<void(const ns::Value& resultDic)> callBack) {
    AlipaySDK::defaultService().payOrder(product.privateKey, kScheme,
                                         [callBack = std::move(callBack)](const ns::Value& resultDic) {
                                             // The callback may be empty; the result is then
                                             // dropped, where an unchecked call would throw.
                                             if (callBack) callBack(resultDic);
                                         });
}
