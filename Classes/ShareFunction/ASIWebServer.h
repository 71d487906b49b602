#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Net/HttpClient.h"

// The SOAP 1.1 client of the platform's web services. It keeps no state.
class ASIWebServer {
public:
    // The request of one call (envelope and headers), not yet sent.
    static net::HttpRequest CallWebService(const std::vector<std::string>& names,
                                           const std::vector<std::string>& values,
                                           const std::string& methodName, const std::string& url,
                                           const std::string& domainUrl);

    // Sends the call synchronously on the calling thread (never the main thread) and returns the
    // reply body as text, whatever its HTTP status. Absent when the exchange failed (no connection,
    // refused, dropped, timed out) or the reply has no body or one that cannot be decoded.
    static std::optional<std::string> getConnection(const std::vector<std::string>& names,
                                                    const std::vector<std::string>& values,
                                                    const std::string& methodName, const std::string& url,
                                                    const std::string& domainUrl);
};
