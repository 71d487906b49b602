#pragma once

#include <optional>
#include <string>

// The road of one service call as every caller takes it: the request JSON as the one parameter
// "json" (form.ws: "paramJson" with the form namespace), sent to the service base URL followed
// by the service file, and the text of the reply's "ns1:out" element read back.
class ServiceCall {
public:
    // The reply JSON text (empty when the reply holds none); absent when the call failed, so that
    // the caller shows its failure message ("网络连接失败！").
    static std::optional<std::string> send(const std::string& serviceFile, const std::string& methodName,
                                           const std::string& requestJson);
};
