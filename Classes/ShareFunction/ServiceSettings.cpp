/*
 * Holds one settings value for the whole process behind a mutex; it is copied out and replaced
 * whole, so no reader sees half an update.
 */
#include "Classes/ShareFunction/ServiceSettings.h"

#include <mutex>

namespace {
std::mutex mutex;
ServiceSettings& shared() {
    static ServiceSettings settings;
    return settings;
}
}  // namespace

ServiceSettings ServiceSettings::current() {
    std::lock_guard lock(mutex);
    return shared();
}

void ServiceSettings::set(ServiceSettings settings) {
    std::lock_guard lock(mutex);
    shared() = std::move(settings);
}
