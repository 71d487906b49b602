/*
 * Feeds SOAP envelopes of controlled shape to parseSoapCall and checks which are read and which
 * are refused. The pair at the limit shows that 64 attributes on the call element are accepted and
 * 65 are not, while the other accepted cases show that '=' and '>' in attribute values, and '=' in
 * a comment or in text, do not count towards it.
 */
#include "PlatformServer/Soap.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// A call whose element carries `attributes` attributes, and the given extra text inside the body.
std::string callWith(int attributes, const std::string& attributeValue = "", const std::string& extra = "") {
    // The namespace declaration is the first attribute and the loop adds the rest, so callWith(64)
    // writes xmlns and a1 to a63.
    std::string tag = "<check xmlns=\"urn:lumora:test\"";
    for (int i = 1; i < attributes; ++i) tag += " a" + std::to_string(i) + "=\"" + attributeValue + "\"";
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + extra +
           tag + "><json>{}</json></check></soap:Body></soap:Envelope>";
}

TEST(SoapEnvelope, AnElementOfTooManyAttributesIsRefusedBeforeParsing) {
    struct Case {
        const char* what;
        std::string envelope;
        bool read;
    } cases[] = {
        {"64 attributes", callWith(64), true},
        {"65 attributes", callWith(65), false},
        {"64 attributes whose values hold '=' and '>'", callWith(64, "a=b>c=d"), true},
        {"100 000 attributes", callWith(100000), false},
        {"'=' in a comment and in text", callWith(2, "", "<!-- " + std::string(100, '=') + " -->"), true},
        {"'=' in the parameter text",
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><check "
         "xmlns=\"urn:lumora:test\"><json>" +
             std::string(100, '=') + "</json></check></soap:Body></soap:Envelope>",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto call = platform_server::parseSoapCall(c.envelope);
        EXPECT_EQ(call.has_value(), c.read);
        if (call) {
            EXPECT_EQ(call->method, "check");
        }
    }
}

}  // namespace
