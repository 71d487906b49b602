#include "Classes/ShareAndFunctions/FunMapView.h"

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
    view->map_ = mk::MapView::create({0, 0, frame.width(), frame.height()});
    view->map_->setDelegate(view);
    std::vector<std::shared_ptr<mk::Annotation>> annotations;
    for (const auto& item : items) {
        auto pin = std::make_shared<MapPinView>();
        pin->locationLatitude = ns::textDoubleValue(item->latitude);
        pin->locationLongitude = ns::textDoubleValue(item->longitude);
        pin->title1 = item->text;
        view->pins_.push_back(pin);
        annotations.push_back(pin);
    }
    view->map_->addAnnotations(annotations);
    view->addSubview(view->map_);
    return view;
}

void FunMapView::layoutSubviews() {
    map_->setFrame(bounds());
    if (regionSet_ || pins_.empty() || bounds().width() <= 0 || bounds().height() <= 0) return;
    // The first time the map has a size it shows the destinations around their middle.
    double latitude = 0, longitude = 0;
    for (const auto& pin : pins_) {
        latitude += pin->locationLatitude;
        longitude += pin->locationLongitude;
    }
    const double n = static_cast<double>(pins_.size());
    map_->setRegion(map_->regionThatFits({{latitude / n, longitude / n}, {kSpan, kSpan}}));
    regionSet_ = true;
}

void FunMapView::goNextPageView(const std::shared_ptr<MapPinView>& pin) {
    if (pin) ScreenDirectory::open(screens::shell::directions, pin);
}

std::shared_ptr<mk::AnnotationView> FunMapView::viewForAnnotation(mk::MapView&,
                                                                  const std::shared_ptr<mk::Annotation>& a) {
    auto pin = std::dynamic_pointer_cast<MapPinView>(a);
    if (!pin) return nullptr;
    auto view = std::make_shared<mk::AnnotationView>(a, "funMapPin");
    view->setCanShowCallout(true);
    auto button = ui::Button::buttonWithType(ui::ButtonType::DetailDisclosure);
    button->setFrame({0, 0, 29, 31});
    std::weak_ptr<FunMapView> weakSelf = std::static_pointer_cast<FunMapView>(shared_from_this());
    std::weak_ptr<MapPinView> weakPin = pin;
    button->addTarget(
        [weakSelf, weakPin](ui::Control&) {
            auto self = weakSelf.lock();
            if (auto p = weakPin.lock(); self && p) self->goNextPageView(p);
        },
        ui::ControlEventTouchUpInside);
    view->setRightCalloutAccessoryView(button);
    return view;
}
