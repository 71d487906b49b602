/*
 * Shows a map with the given pins under a 44-point bar; the constructor takes over the pin list,
 * viewDidLoad hands it to the map view, and the bar's button dismisses the screen.
 */
#include "Classes/ShareAndFunctions/FunMapViewController.h"

#include "Classes/ShareAndFunctions/FunMapView.h"
#include "Classes/ShareAndFunctions/TitledTopBar.h"

FunMapViewController::FunMapViewController(std::vector<std::shared_ptr<FunMapItem>> mapItems)
    : mapInfo_(std::move(mapItems)) {}

void FunMapViewController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    const double W = content->bounds().width(), H = content->bounds().height();

    auto top = TitledTopBar::create(W, "sys_more_topbg.png", "地图导航", {60, 4, 200, 36});
    // A strong pointer in the button's closure would let the screen's own bar keep the screen
    // alive.
    std::weak_ptr<FunMapViewController> weak =
        std::static_pointer_cast<FunMapViewController>(shared_from_this());
    top.addButton({7, 7, 48, 30}, "sys_more_close.png", [weak] {
        if (auto self = weak.lock()) self->backBtn();
    });
    content->addSubview(top.bar);

    mapView_ = FunMapView::create({0, 44, W, H - 44}, mapInfo_);
    content->addSubview(mapView_);
}

void FunMapViewController::backBtn() {
    dismissViewController(true);
}
