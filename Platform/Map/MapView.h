#pragma once

#include <memory>
#include <vector>

#include "Platform/Map/AnnotationView.h"
#include "Platform/Map/MapTypes.h"
#include "Platform/Map/MapViewDelegate.h"
#include "Platform/UIKit/View.h"

namespace mk {

// A model of the system map: a region on a flat projection, annotations with their views, the
// callout of the selected annotation and the user's place. The drawing is a plain map sheet.
class MapView : public ui::View {
public:
    // The world as far as the projection goes.
    static constexpr Region kWorld{{0, 0}, {170, 360}};

    static std::shared_ptr<MapView> create(ui::Rect frame = {});
    explicit MapView(ui::Rect frame = {});

    void setDelegate(std::weak_ptr<MapViewDelegate> d) { delegate_ = std::move(d); }
    MapType mapType() const { return mapType_; }
    void setMapType(MapType t) { mapType_ = t; }
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool s);
    bool isZoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool e) { zoomEnabled_ = e; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e) { scrollEnabled_ = e; }
    const std::shared_ptr<UserLocation>& userLocation() const { return userLocation_; }

    const Region& region() const { return region_; }
    void setRegion(const Region& region, bool animated = false);
    // The region widened on one axis so that its shape matches the view's.
    Region regionThatFits(const Region& region) const;
    ui::Point convertCoordinate(Coordinate c) const;

    void addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    const std::vector<std::shared_ptr<Annotation>>& annotations() const { return annotations_; }
    // The view the map shows for an annotation (asked of the delegate when it was added).
    std::shared_ptr<AnnotationView> viewForAnnotation(const Annotation* a) const;

    // Opens the annotation's callout (title, subtitle, right accessory) when its view shows one;
    // the map moves so that the callout shows whole.
    void selectAnnotation(const std::shared_ptr<Annotation>& a, bool animated = false);
    void deselectAnnotation();
    const std::shared_ptr<Annotation>& selectedAnnotation() const { return selected_; }
    const std::shared_ptr<ui::View>& calloutView() const { return callout_; }

    void layoutSubviews() override;
    void draw(ui::Canvas& canvas) override;

private:
    std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<Annotation>& a);
    void placeViews();
    void revealCallout();

    std::weak_ptr<MapViewDelegate> delegate_;
    MapType mapType_ = MapType::Standard;
    bool showsUserLocation_ = false;
    bool zoomEnabled_ = true;
    bool scrollEnabled_ = true;
    Region region_ = kWorld;
    std::shared_ptr<UserLocation> userLocation_ = std::make_shared<UserLocation>();
    std::vector<std::shared_ptr<Annotation>> annotations_;
    std::vector<std::shared_ptr<AnnotationView>> views_;
    std::shared_ptr<AnnotationView> userView_;
    std::shared_ptr<Annotation> selected_;
    std::shared_ptr<ui::View> callout_;
};

}  // namespace mk
