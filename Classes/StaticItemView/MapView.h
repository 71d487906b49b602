#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/MapViewInfo.h"
#include "Classes/StaticItemView/MapPinView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Map/MapView.h"

class CustomButton;
class MainController;

// The map component (module type code 16): one pin per entry with its own picture and a callout
// whose button opens the entry's page; the map is centred on the mean of the pins.
class MapView : public ui::View, public mk::MapViewDelegate {
public:
    static constexpr double kSpan = 0.06;

    static std::shared_ptr<MapView> create(ui::Rect frame, const ns::Array& pins);
    explicit MapView(ui::Rect frame);

    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    const std::vector<std::shared_ptr<MapViewInfo>>& totalArray() const { return totalArray_; }
    const std::vector<std::shared_ptr<MapPinView>>& mapAnnotations() const { return mapAnnotations_; }
    const std::shared_ptr<mk::MapView>& mapView() const { return mapView_; }

    void gotoLocation();
    std::shared_ptr<mk::AnnotationView> viewForAnnotation(mk::MapView& map,
                                                          const std::shared_ptr<mk::Annotation>& a) override;
    // The callout button: opens the pin's page when its nFlag is 1 and it has a page id.
    void goNextPageView(CustomButton& button);

private:
    void build(const ns::Array& pins);

    std::vector<std::shared_ptr<MapViewInfo>> totalArray_;
    std::vector<std::shared_ptr<MapPinView>> mapAnnotations_;
    std::shared_ptr<mk::MapView> mapView_;
    std::weak_ptr<MainController> mainController_;
};
