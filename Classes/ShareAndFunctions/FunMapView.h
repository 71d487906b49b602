#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/FunMapItem.h"
#include "Platform/UIKit/View.h"

class MapPinView;
namespace mk {
class MapView;
}

// The map of the map navigation page: a pin for each destination; a pin's callout button asks
// for directions to it.
class FunMapView : public ui::View {
public:
    static std::shared_ptr<FunMapView> create(ui::Rect frame,
                                              const std::vector<std::shared_ptr<FunMapItem>>& items);
    explicit FunMapView(ui::Rect frame);

    const std::vector<std::shared_ptr<MapPinView>>& pins() const { return pins_; }
    const std::shared_ptr<mk::MapView>& map() const { return map_; }
    // Directions to the pin, once the device's place is asked for when none is known yet.
    void goNextPageView(const std::shared_ptr<MapPinView>& pin);

private:
    std::shared_ptr<mk::MapView> map_;
    std::vector<std::shared_ptr<MapPinView>> pins_;
};
