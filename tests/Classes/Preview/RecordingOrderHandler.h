#pragma once

#include <string>
#include <vector>

#include "Classes/Preview/PreviewOrderHandler.h"

// An order screen that records what the courier and cancel reason screens hand back.
class RecordingOrderHandler : public PreviewOrderHandler {
public:
    struct Shipment {
        std::string logId;
        std::string logNum;
    };
    void shipOrder(const std::string& logId, const std::string& logNum) override {
        shipments.push_back({logId, logNum});
    }
    void cancelOrder(const std::string& reason) override { reasons.push_back(reason); }

    std::vector<Shipment> shipments;
    std::vector<std::string> reasons;
};
