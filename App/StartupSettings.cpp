/*
 * Overrides the service address and both namespaces in a copy of the running settings; the caller
 * installs the result.
 */
#include "App/StartupSettings.h"

namespace app {

ServiceSettings startupSettings(const std::string& serviceBaseUrl) {
    ServiceSettings settings = ServiceSettings::current();
    settings.serviceBaseUrl = serviceBaseUrl;
    settings.serviceNamespace = kServiceNamespace;
    settings.formNamespace = kFormNamespace;
    return settings;
}

}  // namespace app
