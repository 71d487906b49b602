#pragma once

#include <functional>

#include "Classes/Shop/Product.h"
#include "Platform/Foundation/Value.h"

// The client's door to the payment SDK.
class AlipayManager {
public:
    // The URL scheme with which the payment application returns to the client.
    static constexpr const char* kScheme = "LumoraAli";

    static AlipayManager& shareManager();
    // Pays the product's signed order text; the SDK's result dictionary goes to the callback as it is.
    void payOrderWithProduct(const Product& product,
                             std::function<void(const ns::Value& resultDic)> callBack);
};
