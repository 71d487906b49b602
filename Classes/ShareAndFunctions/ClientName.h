#pragma once

#include <string>

#include "Classes/ShareFunction/ScreenDirectory.h"

namespace screens::shell {
// The name of the open built app (RootController's cilentName); the shell installs it.
inline constexpr DirectoryEntry<std::string()> clientName{"shell.clientName"};
}  // namespace screens::shell
