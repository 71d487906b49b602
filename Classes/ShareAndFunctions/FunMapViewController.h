#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/FunMapItem.h"
#include "Classes/ShareFunction/IOS7ViewController.h"

class FunMapView;

// The map navigation function page: a bar with a close button over a map with one pin for each
// destination.
class FunMapViewController : public IOS7ViewController {
public:
    // initWithInfo:
    explicit FunMapViewController(std::vector<std::shared_ptr<FunMapItem>> mapItems);

    const std::vector<std::shared_ptr<FunMapItem>>& mapItems() const { return mapInfo_; }
    const std::shared_ptr<FunMapView>& mapView() const { return mapView_; }

    void viewDidLoad() override;
    void backBtn();

private:
    std::vector<std::shared_ptr<FunMapItem>> mapInfo_;
    std::shared_ptr<FunMapView> mapView_;
};
