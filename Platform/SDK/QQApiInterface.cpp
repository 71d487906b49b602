#include "Platform/SDK/QQApiInterface.h"

#include "Platform/Foundation/Url.h"
#include "Platform/SDK/SdkUrl.h"
#include "Platform/SDK/TencentOAuth.h"

sdk::SdkRecord& QQApiInterface::receivedURLs() {
    static sdk::SdkRecord record;
    return record;
}

bool QQApiInterface::handleOpenURL(const std::string& url, QQApiInterfaceDelegate* delegate) {
    receivedURLs().add(url);
    const ns::Url parts = ns::Url::parse(url);
    bool known = false;
    for (const auto& id : TencentOAuth::creations().entries()) {
        if (!id.empty() && sdk::sameScheme("tencent" + id, parts.scheme)) known = true;
    }
    if (!known || parts.host != "response") return false;
    auto items = sdk::queryItems(parts.query);
    if (!items.count("result")) return false;
    QQBaseResp resp;
    resp.result = items["result"];
    resp.errorDescription = items["errorDescription"];
    if (delegate) delegate->onResp(resp);
    return true;
}
