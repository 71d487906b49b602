/*
 * Turns a method name and two parallel lists into a SOAP envelope, wraps it in a POST request and,
 * in getConnection, sends it and waits for the answer. CallWebService takes the device and app
 * headers and the timeout from ServiceSettings at the moment of the call, so a request already
 * built keeps its old values when the settings change.
 */
#include "Classes/ShareFunction/ASIWebServer.h"

#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Net/NetworkActivity.h"

namespace {

// Pairs names and values by index: names {a, b} with values {1} give a the text 1 and leave b
// empty, and values beyond the last name are dropped. Only the values are escaped; names, method
// and domain go in as given and must already be valid XML.
std::string envelope(const std::vector<std::string>& names, const std::vector<std::string>& values,
                     const std::string& methodName, const std::string& domainUrl) {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    s += "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n";
    s += "<soap:Body>\n";
    s += "<" + methodName + " xmlns=\"" + domainUrl + "\">\n";
    for (size_t i = 0; i < names.size(); ++i) {
        s += "<" + names[i] + ">";
        if (i < values.size()) ns::appendXmlEscaped(s, values[i]);
        s += "</" + names[i] + ">\n";
    }
    s += "</" + methodName + ">\n";
    s += "</soap:Body>\n";
    s += "</soap:Envelope>\n";
    return s;
}

}  // namespace

net::HttpRequest ASIWebServer::CallWebService(const std::vector<std::string>& names,
                                              const std::vector<std::string>& values,
                                              const std::string& methodName, const std::string& url,
                                              const std::string& domainUrl) {
    const ServiceSettings settings = ServiceSettings::current();
    net::HttpRequest request;
    request.method = "POST";
    request.url = url;
    // The body has to be complete before the headers are set, because Content-Length is its size
    // in bytes, not characters.
    request.body = envelope(names, values, methodName, domainUrl);
    request.headers = {
        {"Content-Type", "text/xml; charset=utf-8"},
        {"SOAPAction", domainUrl + methodName},
        {"Content-Length", std::to_string(request.body.size())},
        {"imei", settings.deviceIdentifier},
        {"appId", settings.appId},
        {"appVersion", settings.appVersion},
        {"deviceType", "0"},
    };
    request.timeout = settings.requestTimeout;
    return request;
}

std::optional<std::string> ASIWebServer::getConnection(const std::vector<std::string>& names,
                                                       const std::vector<std::string>& values,
                                                       const std::string& methodName, const std::string& url,
                                                       const std::string& domainUrl) {
    net::HttpRequest request = CallWebService(names, values, methodName, url, domainUrl);
    net::HttpResult result;
    {
        // The inner block limits the activity mark to the exchange itself; it ends before the
        // reply is decoded.
        net::NetworkActivity::Scope busy;
        result = net::HttpClient::send(request);
    }
    // A transport failure is a failed call, not a reply: the caller shows its failure message.
    if (!result.completed()) return std::nullopt;
    return result.response->text();
}
