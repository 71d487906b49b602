/*
 * Makes one service call from start to end: the service file selects the address, parameter name
 * and namespace, ASIWebServer sends the request, and PublicOutInfo extracts the text from the XML
 * reply.
 */
#include "Classes/ShareFunction/ServiceCall.h"

#include <memory>

#include "Classes/ShareFunction/ASIWebServer.h"
#include "Classes/ShareFunction/PublicOutInfo.h"
#include "Classes/ShareFunction/ServiceSettings.h"

std::optional<std::string> ServiceCall::send(const std::string& serviceFile, const std::string& methodName,
                                             const std::string& requestJson) {
    const ServiceSettings settings = ServiceSettings::current();
    const bool form = serviceFile == "form.ws";
    auto reply = ASIWebServer::getConnection({form ? "paramJson" : "json"}, {requestJson}, methodName,
                                             settings.serviceBaseUrl + serviceFile,
                                             form ? settings.formNamespace : settings.serviceNamespace);
    // Returning here keeps a failed call distinct from a reply whose text is empty.
    if (!reply) return std::nullopt;
    auto reader = std::make_shared<PublicOutInfo>();
    reader->parseXMLFileWithData(*reply);
    return reader->info();
}
