#pragma once

#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "PlatformServer/Server.h"
#include "PlatformServer/Soap.h"

// A SOAP 1.1 request of a method with the request JSON (as text) in its parameter, as the client
// writes it.
inline std::string soapEnvelope(const std::string& method, const std::string& jsonText,
                                const std::string& param = "json") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           method + " xmlns=\"urn:lumora:test\"><" + param + ">" + platform_server::xmlEscape(jsonText) +
           "</" + param + "></" + method + "></soap:Body></soap:Envelope>";
}

// The reply JSON inside a SOAP reply; null when there is none.
inline nlohmann::json soapOut(const std::string& body) {
    std::smatch m;
    if (!std::regex_search(body, m, std::regex("<ns1:out>([^<]*)</ns1:out>"))) return nlohmann::json();
    std::string out = m[1];
    for (auto [from, to] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        out = std::regex_replace(out, std::regex(from), to);
    return nlohmann::json::parse(out, nullptr, false);
}

// A fresh platform server of its own and a plain HTTP client that sends SOAP requests to it.
class ServerFixture : public ::testing::Test {
protected:
    explicit ServerFixture(platform_server::ServerOptions options = {}) : server(std::move(options)) {}

    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }

    // The reply JSON of a method of the service; null when the call failed.
    // The parameter is "json", or "paramJson" for the form service.
    nlohmann::json soapReply(const std::string& service, const std::string& method,
                             const nlohmann::json& request, const httplib::Headers& headers = {},
                             const std::string& param = "json") {
        auto res = client->Post("/" + service, headers, soapEnvelope(method, request.dump(), param),
                                "text/xml; charset=utf-8");
        if (!res || res->status != 200) return nlohmann::json();
        return soapOut(res->body);
    }

    // The reply of a call that must get one.
    nlohmann::json call(const std::string& service, const std::string& method, const nlohmann::json& request,
                        const httplib::Headers& headers = {}) {
        nlohmann::json reply = soapReply(service, method, request, headers);
        EXPECT_FALSE(reply.is_null()) << service << " " << method << " gave no reply";
        return reply;
    }

    platform_server::Server server;
    std::unique_ptr<httplib::Client> client;
};
