#pragma once

#include <memory>
#include <string>

#include "Platform/Map/MapTypes.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/View.h"

namespace mk {

class MapView;

// The view of one annotation: its picture (a drawn pin when it has none), centred on the
// annotation's place; a tap selects it, which opens its callout when it shows one.
class AnnotationView : public ui::View {
public:
    AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);

    const std::shared_ptr<Annotation>& annotation() const { return annotation_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<const ui::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const ui::Image> image);
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool c) { canShowCallout_ = c; }
    const std::shared_ptr<ui::View>& rightCalloutAccessoryView() const { return rightAccessory_; }
    void setRightCalloutAccessoryView(std::shared_ptr<ui::View> v) { rightAccessory_ = std::move(v); }

    void touchesEnded(ui::Point p) override;
    void draw(ui::Canvas& canvas) override;

private:
    friend class MapView;
    std::shared_ptr<Annotation> annotation_;
    std::string reuseIdentifier_;
    std::shared_ptr<const ui::Image> image_;
    bool canShowCallout_ = false;
    std::shared_ptr<ui::View> rightAccessory_;
    std::weak_ptr<MapView> map_;
};

}  // namespace mk
