#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Map/MapTypes.h"
#include "Platform/UIKit/Error.h"

namespace mk {

class LocationManager;

struct Location {
    Coordinate coordinate;
};

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void didUpdateToLocation(LocationManager& manager, const Location& newLocation,
                                     const std::optional<Location>& oldLocation) {}
    virtual void didFailWithError(LocationManager& manager, const ui::Error& error) {}
};

// Hands the device's place to its delegate while it is updating. The place comes from the
// LocationSource; fixes arrive on the main queue.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    static constexpr double kAccuracyBest = -1;

    static std::shared_ptr<LocationManager> create();
    ~LocationManager();
    static bool locationServicesEnabled();

    void setDelegate(std::weak_ptr<LocationManagerDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double a) { desiredAccuracy_ = a; }
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double d) { distanceFilter_ = d; }
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }
    const std::optional<Location>& location() const { return location_; }

private:
    friend class LocationSource;
    void deliver(const Location& fix);

    std::weak_ptr<LocationManagerDelegate> delegate_;
    double desiredAccuracy_ = 100;
    double distanceFilter_ = 0;
    bool updating_ = false;
    std::optional<Location> location_;
};

// Where the device is, as tests or the command line set it. Setting a place hands it to every
// updating manager; a manager that starts while a place is known gets it too.
class LocationSource {
public:
    static LocationSource& shared();
    // Back to services on and no known place (tests).
    void reset();

    bool servicesEnabled() const { return enabled_; }
    void setServicesEnabled(bool enabled) { enabled_ = enabled; }
    const std::optional<Coordinate>& place() const { return place_; }
    void setPlace(std::optional<Coordinate> place);

private:
    friend class LocationManager;
    void add(const std::shared_ptr<LocationManager>& manager);
    void remove(const LocationManager* manager);
    void post(const std::shared_ptr<LocationManager>& manager, Coordinate place);

    bool enabled_ = true;
    std::optional<Coordinate> place_;
    std::vector<std::weak_ptr<LocationManager>> updating_;
};

}  // namespace mk
