#pragma once

#include <functional>

#include "Classes/ShareFunction/ScreenDirectory.h"

namespace links {

// The application delegate's update of the platform user's push record with the new state (YES:
// push on); the function hears on the main thread whether the platform has that state.
inline constexpr DirectoryEntry<void(bool on, std::function<void(bool accepted)> done)> updatePushRecord{
    "shell.updatePushRecord"};

}  // namespace links
