#pragma once

#include <string>

#include "Platform/Map/MapTypes.h"

// The map pin of the whole system: a place with a callout title and subtitle.
class MapPinView : public mk::Annotation {
public:
    double locationLatitude = 0;
    double locationLongitude = 0;
    std::string title1;
    std::string subtitle1;
    // The position of the pin's own record in its map component (-1: none), so that pins at
    // the same place keep their own picture and link.
    int recordIndex = -1;

    mk::Coordinate coordinate() const override { return {locationLatitude, locationLongitude}; }
    std::string title() const override { return title1; }
    std::string subtitle() const override { return subtitle1; }
};
