/*
 * Builds map items and turns a wish to open the maps application into an entry in one process-wide
 * log, which MapsApplication::shared() creates on first use.
 */
#include "Platform/Map/MapItem.h"

namespace mk {

std::shared_ptr<MapItem> MapItem::mapItemForCurrentLocation() {
    auto item = std::make_shared<MapItem>();
    item->isCurrentLocation = true;
    item->name = "Current Location";
    return item;
}

std::shared_ptr<MapItem> MapItem::withPlacemark(Coordinate coordinate) {
    auto item = std::make_shared<MapItem>();
    item->coordinate = coordinate;
    return item;
}

bool MapItem::openMapsWithItems(const std::vector<std::shared_ptr<MapItem>>& items,
                                const ns::Value& launchOptions) {
    MapsRequest request;
    // Items are copied by value, so later changes to the caller's objects leave the request as it
    // was.
    for (const auto& item : items)
        if (item) request.items.push_back(*item);
    request.launchOptions = launchOptions;
    MapsApplication::shared().record(std::move(request));
    return true;
}

MapsApplication& MapsApplication::shared() {
    static MapsApplication maps;
    return maps;
}

}  // namespace mk
