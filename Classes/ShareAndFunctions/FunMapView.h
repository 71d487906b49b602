#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Classes/Config/FunMapItem.h"
#include "Platform/Map/MapTypes.h"
#include "Platform/Map/MapViewDelegate.h"
#include "Platform/UIKit/View.h"

class MapPinView;
namespace mk {
class MapView;
}

// The map of the map navigation page: the device's place and a pin for each destination, the whole
// of them in view; a pin's callout button asks for driving directions to it.
class FunMapView : public ui::View, public mk::MapViewDelegate {
public:
    // initWithFrame:withInfo:
    static std::shared_ptr<FunMapView> create(ui::Rect frame,
                                              const std::vector<std::shared_ptr<FunMapItem>>& items);
    explicit FunMapView(ui::Rect frame);

    const std::vector<std::shared_ptr<FunMapItem>>& totalArray() const { return totalArray_; }
    const std::vector<std::shared_ptr<MapPinView>>& pins() const { return mapAnnotations_; }
    const std::shared_ptr<mk::MapView>& map() const { return map_; }

    // The region that holds every place, its span 1.1 times their extent; none for no place.
    static std::optional<mk::Region> regionAround(const std::vector<mk::Coordinate>& places);
    // Shows the region of the map's pins and the device's place (once the map knows it).
    void zoomToFitMapAnnotations(mk::MapView& map);
    // The callout button of the destination at that index: directions to it.
    void goNextPageView(int index);
    // The index of the first destination at the pin's place (0 when none is).
    int indexOfPlace(const MapPinView& pin) const;

    std::shared_ptr<mk::AnnotationView> viewForAnnotation(mk::MapView& map,
                                                          const std::shared_ptr<mk::Annotation>& a) override;

private:
    std::vector<std::shared_ptr<FunMapItem>> totalArray_;
    std::vector<std::shared_ptr<MapPinView>> mapAnnotations_;
    std::shared_ptr<mk::MapView> map_;
};
