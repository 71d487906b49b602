/*
 * Records shares to Qzone and turns an incoming answer URL into a QQBaseResp for the delegate.
 * Both directions depend on the ids in TencentOAuth::creations(): a share needs at least one entry
 * there, and a URL is accepted only when its scheme is built from one. A TencentOAuth object
 * therefore has to be created first.
 */
#include "Platform/SDK/QQApiInterface.h"

#include <atomic>

#include "Platform/Foundation/Url.h"
#include "Platform/SDK/SdkUrl.h"
#include "Platform/SDK/TencentOAuth.h"

namespace {

sdk::SentRequests<QQApiNewsObject>& sent() {
    static sdk::SentRequests<QQApiNewsObject> news;
    return news;
}
std::atomic<bool> installed{true};

}  // namespace

int QQApiInterface::SendReqToQZone(const QQApiNewsObject& news) {
    // This test comes first, so with QQ absent the caller gets that code even when no app id
    // exists.
    if (!installed) return EQQAPIQQNOTINSTALLED;
    if (TencentOAuth::creations().entries().empty()) return EQQAPIAPPNOTREGISTED;
    sent().add(news);
    return EQQAPISENDSUCESS;
}

std::vector<QQApiNewsObject> QQApiInterface::sentNews() {
    return sent().all();
}

void QQApiInterface::clearSentNews() {
    sent().clear();
}

void QQApiInterface::setQQInstalled(bool value) {
    installed = value;
}

bool QQApiInterface::isQQApplication(std::string_view sourceApplication) {
    return sourceApplication == "com.tencent.mqq" || sourceApplication == "com.tencent.mipadqq";
}

sdk::SdkRecord& QQApiInterface::receivedURLs() {
    static sdk::SdkRecord record;
    return record;
}

bool QQApiInterface::handleOpenURL(const std::string& url, QQApiInterfaceDelegate* delegate) {
    receivedURLs().add(url);
    const ns::Url parts = ns::Url::parse(url);
    bool known = false;
    for (const auto& id : TencentOAuth::creations().entries()) {
        // Id "123" accepts the scheme "tencent123" in any letter case; an empty id is skipped, or
        // a bare "tencent" would match.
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
