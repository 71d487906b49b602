/*
 * Stores an app id and a weak delegate, and adds the id to a process-wide list.
 */
#include "Platform/SDK/TencentOAuth.h"

TencentOAuth::TencentOAuth(std::string appId, std::weak_ptr<TencentSessionDelegate> delegate)
    : appId_(std::move(appId)), delegate_(std::move(delegate)) {
    // Reads the member, because the parameter has been moved from.
    creations().add(appId_);
}

sdk::SdkRecord& TencentOAuth::creations() {
    static sdk::SdkRecord record;
    return record;
}
