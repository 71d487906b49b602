#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/FunMapItem.h"
#include "Platform/UIKit/ViewController.h"

class FunMapView;

// The map navigation function page: a map with one pin for each destination.
class FunMapViewController : public ui::ViewController {
public:
    // initWithInfo:
    explicit FunMapViewController(std::vector<std::shared_ptr<FunMapItem>> mapItems);

    const std::vector<std::shared_ptr<FunMapItem>>& mapItems() const { return mapItems_; }
    const std::shared_ptr<FunMapView>& mapView() const { return mapView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::vector<std::shared_ptr<FunMapItem>> mapItems_;
    std::shared_ptr<FunMapView> mapView_;
};
