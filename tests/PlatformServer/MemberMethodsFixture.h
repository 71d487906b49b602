#pragma once

#include <string>

#include "tests/PlatformServer/ServerFixture.h"

// A platform server of its own that a device (imei DEVICE-1) sends SOAP requests to.
class MemberMethodsFixture : public ServerFixture {
protected:
    // The reply JSON of a method; null when the call failed.
    nlohmann::json reply(const std::string& service, const std::string& method,
                         const nlohmann::json& request) {
        return soapReply(service, method, request, {{"imei", "DEVICE-1"}});
    }
};
