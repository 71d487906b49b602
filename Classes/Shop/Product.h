#pragma once

#include <string>

// What the payment of one order hands to the payment manager: privateKey holds the complete signed
// order text from the platform; the client signs nothing itself and sets no other field.
struct Product {
    float price = 0;
    std::string subject;
    std::string body;
    std::string orderId;
    std::string privateKey;
    std::string partner;
    std::string seller;
    std::string tradeNO;
    std::string sign;
};
