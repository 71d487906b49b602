#pragma once

#include <memory>
#include <string>

#include "Platform/SDK/SdkRecord.h"

// Receiver of the QQ SDK's sign-in callbacks (all optional; the stand-in sends none yet).
class TencentSessionDelegate {
public:
    virtual ~TencentSessionDelegate() = default;
};

// Stand-in of the QQ SDK's sign-in object: its creation is recorded.
class TencentOAuth {
public:
    TencentOAuth(std::string appId, std::weak_ptr<TencentSessionDelegate> delegate);

    const std::string& appId() const { return appId_; }
    const std::weak_ptr<TencentSessionDelegate>& sessionDelegate() const { return delegate_; }

    // The app ids of the sign-in objects created so far, in order.
    static sdk::SdkRecord& creations();

private:
    std::string appId_;
    std::weak_ptr<TencentSessionDelegate> delegate_;
};
