/*
 * Registers a factory for each product screen under its directory key, so that a caller can open
 * one by key without including its class. The factories run when a screen is asked for, not at
 * install, and build a new screen on each call. An entry has to be installed before its key is
 * opened.
 */
#include "Classes/Products/ProductsScreens.h"

#include <memory>

#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/HistoryListView.h"
#include "Classes/Products/ProductCommentCenterView.h"
#include "Classes/Products/ProductFavorListView.h"
#include "Classes/Products/SearchMoreProductView.h"
#include "Classes/ShareFunction/Screens.h"

void ProductsScreens::install() {
    ScreenDirectory::install(screens::products::favourites,
                             [] { return std::make_shared<ProductFavorListView>(); });
    ScreenDirectory::install(screens::products::history, [] { return std::make_shared<HistoryListView>(); });
    ScreenDirectory::install(screens::products::comments,
                             [] { return std::make_shared<ProductCommentCenterView>(); });
    ScreenDirectory::install(screens::products::detail,
                             [](const std::string& id, std::shared_ptr<DynamicProductCellInfo> row) {
                                 return DynamicProductDetailView::create(id, std::move(row));
                             });
    // The search bar settings travel as a plain ns::Value and are parsed here, which keeps
    // SearchBarInfo out of the directory's signature.
    ScreenDirectory::install(
        screens::products::searchMore, [](const std::string& text, const ns::Value& item) {
            return SearchMoreProductView::create(text, SearchBarInfoJson().parserJson(item));
        });
}
