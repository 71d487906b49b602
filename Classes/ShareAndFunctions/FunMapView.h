#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/FunMapItem.h"
#include "Platform/Map/MapViewDelegate.h"
#include "Platform/UIKit/View.h"

class MapPinView;
namespace mk {
class MapView;
}

// The map of the map navigation page: a pin for each destination; a pin's callout button asks
// for directions to it.
class FunMapView : public ui::View, public mk::MapViewDelegate {
public:
    static std::shared_ptr<FunMapView> create(ui::Rect frame,
                                              const std::vector<std::shared_ptr<FunMapItem>>& items);
    explicit FunMapView(ui::Rect frame);

    const std::vector<std::shared_ptr<MapPinView>>& pins() const { return pins_; }
    const std::shared_ptr<mk::MapView>& map() const { return map_; }
    // Directions to the pin, once the device's place is asked for when none is known yet.
    void goNextPageView(const std::shared_ptr<MapPinView>& pin);

    void layoutSubviews() override;
    // A pin with a callout whose button asks for directions.
    std::shared_ptr<mk::AnnotationView> viewForAnnotation(mk::MapView& map,
                                                          const std::shared_ptr<mk::Annotation>& a) override;

private:
    static constexpr double kSpan = 0.1;  // degrees around the destinations

    std::shared_ptr<mk::MapView> map_;
    bool regionSet_ = false;
    std::vector<std::shared_ptr<MapPinView>> pins_;
};
