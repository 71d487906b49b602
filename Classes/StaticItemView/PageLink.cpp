#include "Classes/StaticItemView/PageLink.h"

namespace {
PageLink::Opener& opener() {
    static PageLink::Opener current;
    return current;
}
}  // namespace

void PageLink::open(const std::string& pageId, const std::string& pageType,
                    const std::weak_ptr<MainController>& page) {
    if (opener()) opener()(pageId, pageType, page.lock());
}

void PageLink::setOpener(Opener o) {
    opener() = std::move(o);
}
