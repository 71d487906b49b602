#include "Classes/Shell/LumoraAppDelegate.h"

namespace {
std::unique_ptr<LumoraAppDelegate>& instance() {
    static std::unique_ptr<LumoraAppDelegate> delegate = std::make_unique<LumoraAppDelegate>();
    return delegate;
}
}  // namespace

LumoraAppDelegate& LumoraAppDelegate::shared() { return *instance(); }

void LumoraAppDelegate::resetShared() { instance() = std::make_unique<LumoraAppDelegate>(); }

void LumoraAppDelegate::tabbarInitial() { tabbarArray_.clear(); }

void LumoraAppDelegate::tabbarPush(const std::string* tabbarId) {
    if (tabbarId) tabbarArray_.push_back(*tabbarId);
}

void LumoraAppDelegate::tabbarPop() {
    if (!tabbarArray_.empty()) tabbarArray_.pop_back();
}

void LumoraAppDelegate::tabbarPopToRoot() {
    if (tabbarArray_.size() >= 2) tabbarArray_.resize(1);
}

std::string LumoraAppDelegate::tabbarLastObject() const {
    return tabbarArray_.empty() ? "0" : tabbarArray_.back();
}
