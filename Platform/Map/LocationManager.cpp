/*
 * Passes the device's place from one shared source to the managers that are updating. Starting
 * registers a manager with the source, which posts fixes to the main run loop; each then reaches
 * the delegate through deliver.
 */
#include "Platform/Map/LocationManager.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"

namespace mk {

std::shared_ptr<LocationManager> LocationManager::create() {
    return std::make_shared<LocationManager>();
}

LocationManager::~LocationManager() {
    if (updating_) LocationSource::shared().remove(this);
}

bool LocationManager::locationServicesEnabled() {
    return LocationSource::shared().servicesEnabled();
}

void LocationManager::startUpdatingLocation() {
    if (updating_ || !locationServicesEnabled()) return;
    updating_ = true;
    // shared_from_this needs a manager already owned by a shared_ptr, as create gives.
    LocationSource::shared().add(shared_from_this());
}

void LocationManager::stopUpdatingLocation() {
    if (!updating_) return;
    updating_ = false;
    LocationSource::shared().remove(this);
}

void LocationManager::deliver(const Location& fix) {
    // A fix posted before a stop can arrive after it and is dropped here.
    if (!updating_) return;
    auto old = location_;
    location_ = fix;
    if (auto d = delegate_.lock()) d->didUpdateToLocation(*this, fix, old);
}

LocationSource& LocationSource::shared() {
    static LocationSource source;
    return source;
}

void LocationSource::reset() {
    enabled_ = true;
    place_.reset();
    updating_.clear();
}

void LocationSource::setPlace(std::optional<Coordinate> place) {
    place_ = place;
    // Clearing the place posts nothing, so managers keep their last location.
    if (!place) return;
    for (const auto& weak : updating_)
        if (auto manager = weak.lock()) post(manager, *place);
}

void LocationSource::add(const std::shared_ptr<LocationManager>& manager) {
    updating_.push_back(manager);
    if (place_) post(manager, *place_);
}

void LocationSource::remove(const LocationManager* manager) {
    std::erase_if(updating_, [manager](const std::weak_ptr<LocationManager>& weak) {
        auto m = weak.lock();
        // During a manager's destructor its weak pointer has already expired, so the null test is
        // what removes its entry.
        return !m || m.get() == manager;
    });
}

void LocationSource::post(const std::shared_ptr<LocationManager>& manager, Coordinate place) {
    // A weak capture keeps a queued fix from prolonging the manager's life.
    std::weak_ptr<LocationManager> weak = manager;
    ns::RunLoop::main().post([weak, place] {
        if (auto m = weak.lock()) m->deliver(Location{place});
    });
}

}  // namespace mk
