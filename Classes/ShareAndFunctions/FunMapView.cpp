/*
 * Shows destinations as pins on a map and leads from a pin to its directions. create turns each
 * item into a MapPinView, hands the pins to the map and zooms to hold them. The map then calls
 * viewForAnnotation for the pins' views, whose callout button carries the pin's index as its tag;
 * a tap passes that index to goNextPageView, which opens the directions screen. mapAnnotations_ is
 * what those indexes refer to, so its order must not change while pins are shown.
 */
#include "Classes/ShareAndFunctions/FunMapView.h"

#include <algorithm>
#include <cmath>

#include "Classes/ShareAndFunctions/MapDirections.h"
#include "Classes/StaticItemView/MapPinView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Map/AnnotationView.h"
#include "Platform/Map/MapView.h"
#include "Platform/UIKit/Button.h"

FunMapView::FunMapView(ui::Rect frame) : ui::View(frame) {}

std::shared_ptr<FunMapView> FunMapView::create(ui::Rect frame,
                                               const std::vector<std::shared_ptr<FunMapItem>>& items) {
    auto view = std::make_shared<FunMapView>(frame);
    view->totalArray_ = items;
    view->map_ = mk::MapView::create({0, 0, frame.width(), frame.height()});
    // Set before the pins are added, so that the map asks this view for their annotation views.
    view->map_->setDelegate(view);
    view->map_->setMapType(mk::MapType::Standard);
    view->map_->setShowsUserLocation(true);
    view->map_->setZoomEnabled(true);
    view->map_->setScrollEnabled(true);
    view->addSubview(view->map_);

    std::vector<std::shared_ptr<mk::Annotation>> annotations;
    for (const auto& item : items) {
        auto pin = std::make_shared<MapPinView>();
        pin->locationLatitude = ns::textDoubleValue(item->latitude);
        pin->locationLongitude = ns::textDoubleValue(item->longitude);
        pin->title1 = item->text;
        view->mapAnnotations_.push_back(pin);
        annotations.push_back(pin);
    }
    // mapAnnotations_ must be filled by now: viewForAnnotation looks the pin up in it to tag the
    // button.
    view->map_->addAnnotations(annotations);
    view->zoomToFitMapAnnotations(*view->map_);
    return view;
}

std::optional<mk::Region> FunMapView::regionAround(const std::vector<mk::Coordinate>& places) {
    if (places.empty()) return std::nullopt;
    // The limits start inside out, each at the far end of its range, so the first place replaces
    // all four.
    double minLongitude = 180, maxLatitude = -90, maxLongitude = -180, minLatitude = 90;
    for (const auto& c : places) {
        minLongitude = std::min(minLongitude, c.longitude);
        maxLongitude = std::max(maxLongitude, c.longitude);
        minLatitude = std::min(minLatitude, c.latitude);
        maxLatitude = std::max(maxLatitude, c.latitude);
    }
    mk::Region region;
    region.center.latitude = maxLatitude - (maxLatitude - minLatitude) / 2;
    region.center.longitude = minLongitude + (maxLongitude - minLongitude) / 2;
    // Latitudes 10 and 20 give the centre 15 and a span of 11, which leaves a margin of 0.5 at
    // either side. A single place gives a span of 0.
    region.span.latitudeDelta = std::fabs(maxLatitude - minLatitude) * 1.1;
    region.span.longitudeDelta = std::fabs(maxLongitude - minLongitude) * 1.1;
    return region;
}

void FunMapView::zoomToFitMapAnnotations(mk::MapView& map) {
    std::vector<mk::Coordinate> places;
    for (const auto& a : map.annotations()) places.push_back(a->coordinate());
    const auto& user = map.userLocation();
    // Until the device's place is known its coordinate means nothing and would pull the region
    // away from the pins.
    if (map.showsUserLocation() && user && user->isKnown()) places.push_back(user->coordinate());
    // With no pins and no known place there is no region, and the map stays as it is.
    if (auto region = regionAround(places)) map.setRegion(map.regionThatFits(*region), true);
}

int FunMapView::indexOfPlace(const MapPinView& pin) const {
    for (size_t i = 0; i < mapAnnotations_.size(); ++i) {
        const auto& p = *mapAnnotations_[i];
        // Exact comparison of doubles works because a pin is compared with the stored values it
        // came from. Destinations at the same place share the index of the first, which leads to
        // the same coordinates.
        if (p.locationLatitude == pin.locationLatitude && p.locationLongitude == pin.locationLongitude)
            return static_cast<int>(i);
    }
    return 0;
}

void FunMapView::goNextPageView(int index) {
    // Also covers the index 0 that indexOfPlace returns when the list is empty.
    if (index < 0 || index >= static_cast<int>(mapAnnotations_.size())) return;
    ScreenDirectory::open(screens::shell::directions, mapAnnotations_[index]);
}

std::shared_ptr<mk::AnnotationView> FunMapView::viewForAnnotation(mk::MapView&,
                                                                  const std::shared_ptr<mk::Annotation>& a) {
    auto pin = std::dynamic_pointer_cast<MapPinView>(a);
    // The device's own place is an annotation too but no MapPinView; a null view leaves its
    // drawing to the map.
    if (!pin) return nullptr;
    auto view = std::make_shared<mk::AnnotationView>(a, "annotationIdentifier");
    view->setCanShowCallout(true);
    auto button = ui::Button::buttonWithType(ui::ButtonType::DetailDisclosure);
    button->setFrame({0, 0, 32, 32});
    button->setTag(indexOfPlace(*pin));
    // This view owns the map, which holds the annotation views and their buttons; a strong capture
    // would keep the whole chain alive.
    std::weak_ptr<FunMapView> weakSelf = std::static_pointer_cast<FunMapView>(shared_from_this());
    button->addTarget(
        [weakSelf](ui::Control& sender) {
            if (auto self = weakSelf.lock()) self->goNextPageView(sender.tag());
        },
        ui::ControlEventTouchUpInside);
    view->setRightCalloutAccessoryView(button);
    return view;
}
