#pragma once

#include <functional>
#include <memory>
#include <string>

class MainController;

// The one way the page components open a page: the root controller's loadMainView with the
// tapped row's, cell's, picture's or pin's page id and page type and the component's page.
class PageLink {
public:
    using Opener = std::function<void(const std::string& pageId, const std::string& pageType,
                                      const std::shared_ptr<MainController>& page)>;
    static void open(const std::string& pageId, const std::string& pageType,
                     const std::weak_ptr<MainController>& page);
    // Puts another receiver in place of the root controller (a recording one in tests); an empty
    // opener gives the root controller back.
    static void setOpener(Opener opener);
};
