#pragma once

#include <memory>

#include "Classes/ShareFunction/ScreenDirectory.h"

class MapPinView;

namespace screens::shell {
// Directions to a pin from the device's place, which is asked for first when none is known yet.
// The shell installs it (RootController::goGoogleMap).
inline constexpr DirectoryEntry<void(const std::shared_ptr<MapPinView>& pin)> directions{"shell.directions"};
}  // namespace screens::shell
