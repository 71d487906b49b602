#pragma once

#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "PlatformServer/Server.h"
#include "PlatformServer/Soap.h"

// A fresh platform server of its own and a plain HTTP client that sends SOAP requests to it.
class ServerFixture : public ::testing::Test {
protected:
    explicit ServerFixture(platform_server::ServerOptions options = {}) : server(std::move(options)) {}

    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }

    // The reply JSON of a method of the service; null when the call failed.
    nlohmann::json soapReply(const std::string& service, const std::string& method,
                             const nlohmann::json& request, const httplib::Headers& headers = {}) {
        const std::string envelope =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
            method + " xmlns=\"urn:lumora:test\"><json>" + platform_server::xmlEscape(request.dump()) +
            "</json></" + method + "></soap:Body></soap:Envelope>";
        auto res = client->Post("/" + service, headers, envelope, "text/xml; charset=utf-8");
        if (!res || res->status != 200) return nlohmann::json();
        std::smatch m;
        if (!std::regex_search(res->body, m, std::regex("<ns1:out>([^<]*)</ns1:out>")))
            return nlohmann::json();
        std::string out = m[1];
        for (auto [from, to] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
            out = std::regex_replace(out, std::regex(from), to);
        return nlohmann::json::parse(out);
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
