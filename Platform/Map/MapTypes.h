#pragma once

#include <string>

namespace mk {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate&) const = default;
};

struct Span {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const Span&) const = default;
};

struct Region {
    Coordinate center;
    Span span;
    bool operator==(const Region&) const = default;
};

enum class MapType { Standard = 0, Satellite = 1, Hybrid = 2 };

// What the map shows a pin for.
class Annotation {
public:
    virtual ~Annotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual std::string title() const { return {}; }
    virtual std::string subtitle() const { return {}; }
};

// The device's own place, shown while the map shows the user's location and a place is known.
class UserLocation : public Annotation {
public:
    Coordinate coordinate() const override { return coordinate_; }
    std::string title() const override { return "Current Location"; }
    bool isKnown() const { return known_; }
    void setCoordinate(Coordinate c) {
        coordinate_ = c;
        known_ = true;
    }

private:
    Coordinate coordinate_;
    bool known_ = false;
};

}  // namespace mk
