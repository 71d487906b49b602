#include "Classes/ShareAndFunctions/FunMapViewController.h"

#include "Classes/ShareAndFunctions/FunMapView.h"

FunMapViewController::FunMapViewController(std::vector<std::shared_ptr<FunMapItem>> mapItems)
    : mapItems_(std::move(mapItems)) {}

void FunMapViewController::viewDidLoad() {
    mapView_ = FunMapView::create(view()->bounds(), mapItems_);
    view()->addSubview(mapView_);
}

void FunMapViewController::viewWillAppear(bool animated) {
    mapView_->setFrame(view()->bounds());
}
