#include "Classes/ShareAndFunctions/FunMapView.h"

#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/RootController.h"
#include "Classes/StaticItemView/MapPinView.h"
#include "Platform/Map/MapView.h"

FunMapView::FunMapView(ui::Rect frame) : ui::View(frame) {}

std::shared_ptr<FunMapView> FunMapView::create(ui::Rect frame,
                                               const std::vector<std::shared_ptr<FunMapItem>>& items) {
    auto view = std::make_shared<FunMapView>(frame);
    view->map_ = mk::MapView::create({0, 0, frame.width(), frame.height()});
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

void FunMapView::goNextPageView(const std::shared_ptr<MapPinView>& pin) {
    auto& app = LumoraAppDelegate::shared();
    auto root = app.rootController;
    if (!root || !pin) return;
    if (!app.curLocation) root->getCurPosition();
    root->goGoogleMap(pin);
}
