#pragma once

#include <string>

#include "Classes/ShareFunction/ServiceSettings.h"

namespace app {

// The namespaces the platform's services answer in: every service but the form submission, and
// the form service (form.ws) with a namespace of its own.
inline constexpr const char* kServiceNamespace = "http://ws.lumora.test";
inline constexpr const char* kFormNamespace = "http://form.lumora.test";

// The client's settings of the platform's web services at start-up, for the platform whose
// services are at the base URL (ending with "/"): the running settings with both namespaces set.
ServiceSettings startupSettings(const std::string& serviceBaseUrl);

}  // namespace app
