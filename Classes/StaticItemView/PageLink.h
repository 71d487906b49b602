#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/ScreenDirectory.h"

class MainController;

namespace screens::shell {
// The one way the page components open a page: the tapped row's, cell's, picture's or pin's page
// id and page type, from the component's page. The shell installs it (RootController::loadMainView).
inline constexpr DirectoryEntry<void(const std::string& pageId, const std::string& pageType,
                                     const std::shared_ptr<MainController>& from)>
    page{"shell.page"};
}  // namespace screens::shell
