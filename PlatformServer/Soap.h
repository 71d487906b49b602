#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform_server {

// One call read from a SOAP 1.1 request envelope.
struct SoapCall {
    std::string method;                             // local name of the body's first element
    std::string nameSpace;                          // its namespace URI
    std::map<std::string, std::string> parameters;  // child element name -> text
};

// Reads a request envelope (no entity expansion, no DTD, no network). Absent when the text is
// not a well-formed envelope with a body element, or when an element has more than 64 attributes.
std::optional<SoapCall> parseSoapCall(std::string_view envelope);

// The reply envelope with the text inside "ns1:out", escaped as XML character data.
std::string soapReply(const std::string& method, const std::string& nameSpace, const std::string& out);
// A SOAP 1.1 fault envelope ("soap:Client" or "soap:Server").
std::string soapFault(const std::string& code, const std::string& message);

// Text as XML character data ("&", "<", ">"), or as an attribute value (also "\"").
std::string xmlEscape(std::string_view text, bool attribute = false);

}  // namespace platform_server
