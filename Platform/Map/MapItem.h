#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/Map/MapTypes.h"

namespace mk {

inline constexpr const char* kLaunchOptionsDirectionsModeKey = "MKLaunchOptionsDirectionsModeKey";
inline constexpr const char* kLaunchOptionsDirectionsModeDriving = "MKLaunchOptionsDirectionsModeDriving";
inline constexpr const char* kLaunchOptionsShowsTrafficKey = "MKLaunchOptionsShowsTrafficKey";

// A place handed to the system maps application: the device's own place, or a placemark.
struct MapItem {
    static std::shared_ptr<MapItem> mapItemForCurrentLocation();
    static std::shared_ptr<MapItem> withPlacemark(Coordinate coordinate);

    bool isCurrentLocation = false;
    Coordinate coordinate;
    std::string name;

    // Opens the system maps application with the items: recorded, never performed.
    static bool openMapsWithItems(const std::vector<std::shared_ptr<MapItem>>& items,
                                  const ns::Value& launchOptions);
};

// One request to the system maps application.
struct MapsRequest {
    std::vector<MapItem> items;
    ns::Value launchOptions;
};

// The requests made to the system maps application, oldest first.
class MapsApplication {
public:
    static MapsApplication& shared();
    const std::vector<MapsRequest>& requests() const { return requests_; }
    void record(MapsRequest request) { requests_.push_back(std::move(request)); }
    void reset() { requests_.clear(); }

private:
    std::vector<MapsRequest> requests_;
};

}  // namespace mk
