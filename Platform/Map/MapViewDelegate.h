#pragma once

#include <memory>

namespace mk {

class Annotation;
class AnnotationView;
class MapView;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view of an annotation; nullptr gives the map's own.
    virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView& map,
                                                              const std::shared_ptr<Annotation>& a) {
        return nullptr;
    }
};

}  // namespace mk
