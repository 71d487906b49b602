/*
 * Turns an array of entries into map pins and opens an entry's page from its pin's callout.
 * Building parses the entries into records, makes one pin per record in the same order, and then
 * moves the map to the mean position. When the map asks for a pin's view, the pin's index picks
 * the record that supplies the pictures, and the callout button carries that index on to the tap
 * handler. The record list and the pin list therefore have to stay parallel.
 */
#include "Classes/StaticItemView/MapView.h"

#include "Classes/Config/MapViewInfoJson.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Classes/StaticItemView/PageLink.h"

std::shared_ptr<MapView> MapView::create(ui::Rect frame, const ns::Array& pins) {
    auto view = std::make_shared<MapView>(frame);
    view->build(pins);
    return view;
}

MapView::MapView(ui::Rect frame) : ui::View(frame) {}

void MapView::build(const ns::Array& pins) {
    totalArray_ = MapViewInfoJson().parserJson(ns::Value(pins));
    mapView_ = mk::MapView::create({0, 0, frame().width(), frame().height()});
    mapView_->setDelegate(
        std::shared_ptr<mk::MapViewDelegate>(shared_from_this(), static_cast<mk::MapViewDelegate*>(this)));
    mapView_->setMapType(mk::MapType::Standard);
    mapView_->setShowsUserLocation(true);
    mapView_->setZoomEnabled(true);
    mapView_->setScrollEnabled(true);
    addSubview(mapView_);
    std::vector<std::shared_ptr<mk::Annotation>> annotations;
    for (size_t i = 0; i < totalArray_.size(); ++i) {
        const MapViewInfo& info = *totalArray_[i];
        auto pin = std::make_shared<MapPinView>();
        pin->locationLatitude = ns::textDoubleValue(info.latitude);
        pin->locationLongitude = ns::textDoubleValue(info.longitude);
        pin->title1 = info.text1;
        pin->subtitle1 = info.text2;
        // The index ties the pin to its record even when two pins share a place, where a search by
        // coordinates would find the first one for both.
        pin->recordIndex = static_cast<int>(i);
        mapAnnotations_.push_back(pin);
        annotations.push_back(pin);
    }
    mapView_->addAnnotations(annotations);
    // Runs last because it averages the pins collected in the loop above.
    gotoLocation();
}

void MapView::gotoLocation() {
    // Without pins the mean would divide by zero, so the map keeps the region it has.
    if (mapAnnotations_.empty()) return;
    double latitude = 0, longitude = 0;
    for (const auto& pin : mapAnnotations_) {
        latitude += pin->locationLatitude;
        longitude += pin->locationLongitude;
    }
    double n = static_cast<double>(mapAnnotations_.size());
    // The centre is the plain average, so pins at latitudes 10 and 20 give 15. The span is kSpan
    // whatever the distance between the pins.
    mk::Region region{{latitude / n, longitude / n}, {kSpan, kSpan}};
    mapView_->setRegion(mapView_->regionThatFits(region), true);
}

std::shared_ptr<mk::AnnotationView> MapView::viewForAnnotation(mk::MapView&,
                                                               const std::shared_ptr<mk::Annotation>& a) {
    auto pin = std::dynamic_pointer_cast<MapPinView>(a);
    // Annotations of another kind, such as the user's location, get no view from here.
    if (!pin) return nullptr;
    int index = pin->recordIndex;
    // A pin without a usable index falls back on the first pin with exactly equal coordinates, or
    // on index 0 when none matches.
    if (index < 0 || index >= static_cast<int>(totalArray_.size())) {
        index = 0;
        for (size_t i = 0; i < mapAnnotations_.size(); ++i) {
            if (mapAnnotations_[i]->locationLatitude == pin->locationLatitude &&
                mapAnnotations_[i]->locationLongitude == pin->locationLongitude) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // Index 0 from the fallback is valid only if there is at least one record, so this check has
    // to precede the access below.
    if (totalArray_.empty()) return nullptr;
    const MapViewInfo& info = *totalArray_[static_cast<size_t>(index)];
    auto view = std::make_shared<mk::AnnotationView>(a, "annotationIdentifier");
    view->setCanShowCallout(true);
    if (auto picture = ComponentStyle::resourcePicture(info.pic)) view->setImage(picture);
    auto button = CustomButton::buttonWithType();
    button->setFrame({0, 0, 29, 31});
    if (auto picture = ComponentStyle::resourcePicture(info.rightBtnPic)) button->setBackgroundImage(picture);
    // goNextPageView() reads the tag back as the record index.
    button->setTag(index);
    // The weak pointer guards the raw this: a tap after the view is gone does nothing, and the
    // button does not keep the view alive as a strong capture would.
    std::weak_ptr<ui::View> weakSelf = shared_from_this();
    button->addTarget(
        [this, weakSelf](ui::Control& sender) {
            if (weakSelf.lock()) goNextPageView(static_cast<CustomButton&>(sender));
        },
        ui::ControlEventTouchUpInside);
    view->setRightCalloutAccessoryView(button);
    return view;
}

void MapView::goNextPageView(CustomButton& button) {
    int index = button.tag();
    if (index < 0 || index >= static_cast<int>(totalArray_.size())) return;
    const MapViewInfo& info = *totalArray_[static_cast<size_t>(index)];
    if (info.nFlag == 1 && !info.nPageid.empty())
        ScreenDirectory::open(screens::shell::page, info.nPageid, "0", mainController_.lock());
}
