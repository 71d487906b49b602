#include "Classes/Forum/ForumScreens.h"

#include <memory>

#include "Classes/Config/TiebaInfoJson.h"
#include "Classes/Forum/SideDrawerController.h"
#include "Classes/Forum/TiebaMyCollectView.h"
#include "Classes/Forum/TiebaMyHistoryView.h"
#include "Classes/Forum/TiebaRightMenuView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/Forum/TiebaView.h"
#include "Classes/ShareFunction/Screens.h"

void ForumScreens::install() {
    // The forum with its menu in the drawer on the right; both keep the page's forum record.
    ScreenDirectory::install(screens::forum::forum, [](const ns::Value& page) {
        auto info = TiebaInfoJson().parserJson(page);
        return SideDrawerController::create(std::make_shared<TiebaView>(info),
                                            std::make_shared<TiebaRightMenuView>(info));
    });
    // A topic opened from outside the forum (the member's collections), with the saved forum record.
    ScreenDirectory::install(screens::forum::topic, [](const ns::Value& page, const std::string& tiebaId,
                                                       const std::string& topicId) {
        return std::make_shared<TiebaTopicView>(TiebaInfoJson().parserJson(page), tiebaId, topicId,
                                                std::nullopt);
    });
    ScreenDirectory::install(screens::forum::myCollections, [](const ns::Value& page) {
        return std::make_shared<TiebaMyCollectView>(TiebaInfoJson().parserJson(page));
    });
    ScreenDirectory::install(screens::forum::history, [](const ns::Value& page) {
        return std::make_shared<TiebaMyHistoryView>(TiebaInfoJson().parserJson(page));
    });
}
