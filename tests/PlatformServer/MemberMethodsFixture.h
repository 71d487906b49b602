#pragma once

#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "PlatformServer/Server.h"
#include "PlatformServer/Soap.h"

// A platform server of its own and a plain HTTP client that sends SOAP requests to it.
class MemberMethodsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }

    // The reply JSON of a method; null when the call failed.
    nlohmann::json reply(const std::string& service, const std::string& method,
                         const nlohmann::json& request) {
        const std::string envelope =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
            method + " xmlns=\"urn:lumora:test\"><json>" + platform_server::xmlEscape(request.dump()) +
            "</json></" + method + "></soap:Body></soap:Envelope>";
        auto res = client->Post(("/" + service).c_str(), {{"imei", "DEVICE-1"}}, envelope,
                                "text/xml; charset=utf-8");
        if (!res || res->status != 200) return nlohmann::json();
        std::smatch m;
        if (!std::regex_search(res->body, m, std::regex("<ns1:out>([^<]*)</ns1:out>")))
            return nlohmann::json();
        std::string out = m[1];
        for (auto [from, to] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
            for (size_t at; (at = out.find(from)) != std::string::npos;) out.replace(at, strlen(from), to);
        }
        return nlohmann::json::parse(out);
    }

    platform_server::Server server;
    std::unique_ptr<httplib::Client> client;
};
