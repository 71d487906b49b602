#include "Classes/News/NewsScreens.h"

#include <memory>

#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/InfoFavorListView.h"
#include "Classes/News/InfoReplymeListView.h"
#include "Classes/ShareFunction/Screens.h"

void NewsScreens::install() {
    ScreenDirectory::install(screens::news::replies, [] { return std::make_shared<InfoReplymeListView>(); });
    ScreenDirectory::install(screens::news::favourites, [] { return std::make_shared<InfoFavorListView>(); });
    ScreenDirectory::install(screens::news::detail, [](const std::string& id) {
        auto detail = std::make_shared<DynamicInfoDetailView>();
        detail->setCellId(id);
        return detail;
    });
}
