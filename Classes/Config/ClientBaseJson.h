#pragma once

#include <memory>
#include <string>

#include "Classes/Config/ClientBaseProperty.h"
#include "Platform/SDK/TencentOAuth.h"

// Reads a built app's base file. Every read also sets the app delegate's bar colour and server
// settings, stores the share SDK ids found in the "copyright" object and registers the app with
// those SDKs (the WeChat and Weibo registrations are queued to the main thread).
class ClientBaseJson : public TencentSessionDelegate, public std::enable_shared_from_this<ClientBaseJson> {
public:
    std::shared_ptr<ClientBaseProperty> parserJson(const std::string& fileName, const std::string& dir);

    // Nothing sets or reads it.
    std::shared_ptr<ClientBaseProperty> pageInfo;
};
