/*
 * Hands a page request to the installed opener, or to the root controller when there is none; with
 * neither, nothing happens.
 */
#include "Classes/StaticItemView/PageLink.h"

#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"

namespace {
PageLink::Opener& opener() {
    // Created on first use, so an opener can be installed at any time.
    static PageLink::Opener current;
    return current;
}
}  // namespace

void PageLink::open(const std::string& pageId, const std::string& pageType,
                    const std::weak_ptr<MainController>& page) {
    if (opener()) {
        opener()(pageId, pageType, page.lock());
        return;
    }
    if (auto root = LumoraAppDelegate::shared().rootController)
        root->loadMainView(pageId, pageType, page.lock());
}

void PageLink::setOpener(Opener o) {
    opener() = std::move(o);
}
