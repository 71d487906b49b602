/*
 * Registers a factory for each news screen, and for the favourite row, under its directory key, so
 * other code can open them without including their classes. The factories run only when a screen
 * is asked for, and each call builds a new object. Those that take a server value first turn it
 * into the cell info that the news classes share.
 */
#include "Classes/News/NewsScreens.h"

#include <memory>

#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/News/DynamicInfoCell.h"
#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/InfoFavorListView.h"
#include "Classes/News/InfoReplymeListView.h"
#include "Classes/News/SearchMoreInfoView.h"
#include "Classes/ShareFunction/Screens.h"

void NewsScreens::install() {
    ScreenDirectory::install(screens::news::replies, [] { return std::make_shared<InfoReplymeListView>(); });
    ScreenDirectory::install(screens::news::favourites, [] { return std::make_shared<InfoFavorListView>(); });
    ScreenDirectory::install(
        screens::news::favouriteRow,
        [](const ns::Value& favourite, double width) -> std::shared_ptr<ui::TableViewCell> {
            // A new cell is made on each call, with no dequeuing. Its height is fixed at 90, while
            // the width comes from the caller.
            auto cell = DynamicInfoCell::create("favourite");
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
            cell->setFrame({0, 0, width, 90});
            cell->setOwnCellInfo(InfoFavorListView::fromFavourite(favourite));
            cell->fillData();
            return cell;
        });
    ScreenDirectory::install(screens::news::favouriteDetail, [](const ns::Value& favourite) {
        auto detail = std::make_shared<DynamicInfoDetailView>();
        DynamicInfoCellInfo info = InfoFavorListView::fromFavourite(favourite);
        // The id must be read before the next line moves info away.
        detail->setCellId(info.cellId);
        detail->setCellInfo(std::move(info));
        return detail;
    });
    // The article rows and the more row of the page's search bar.
    ScreenDirectory::install(screens::news::articleDetail, [](const ns::Value& row) {
        auto detail = std::make_shared<DynamicInfoDetailView>();
        // A search row has the shape of a list item, not of a favourite, hence the other
        // conversion.
        DynamicInfoCellInfo info = DynamicInfoCellInfo::fromListItem(row);
        detail->setCellId(info.cellId);
        // The search sends no counts: the detail reads them with the article.
        detail->setShareCount("");
        detail->setCommentCount("");
        detail->setCellInfo(std::move(info));
        return detail;
    });
    ScreenDirectory::install(screens::news::searchMoreArticles,
                             [](const std::string& text, const ns::Value& item) {
                                 auto more = std::make_shared<SearchMoreInfoView>();
                                 more->setSearchText(text);
                                 // The raw item is parsed here, so the screen receives its search
                                 // bar settings ready to use when its view loads.
                                 more->setItemInfo(SearchBarInfoJson().parserJson(item));
                                 return more;
                             });
}
