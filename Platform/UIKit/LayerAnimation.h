#pragma once

#include <string>

namespace ui {

// An animation added to a layer: a property animation (key path, target value, repeats) or a
// transition (type and subtype). Headless layers keep it as a record until it is removed.
struct LayerAnimation {
    enum class Kind { Basic, Transition };
    Kind kind = Kind::Basic;
    std::string keyPath;  // e.g. "transform.rotation.z"
    double toValue = 0;
    double duration = 0.25;
    double repeatCount = 0;
    bool cumulative = false;
    bool removedOnCompletion = true;
    std::string fillMode;        // "removed", "forwards", "backwards", "both"
    std::string timingFunction;  // "linear", "easeIn", "easeOut", "easeInEaseOut", "default"
    std::string type;            // transitions: "fade", "push", "moveIn", "reveal"
    std::string subtype;         // "fromRight", "fromLeft", "fromTop", "fromBottom"
};

}  // namespace ui
