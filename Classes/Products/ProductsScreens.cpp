#include "Classes/Products/ProductsScreens.h"

#include <memory>

#include "Classes/Products/HistoryListView.h"
#include "Classes/Products/ProductCommentCenterView.h"
#include "Classes/Products/ProductFavorListView.h"
#include "Classes/ShareFunction/Screens.h"

void ProductsScreens::install() {
    ScreenDirectory::install(screens::products::favourites,
                             [] { return std::make_shared<ProductFavorListView>(); });
    ScreenDirectory::install(screens::products::history, [] { return std::make_shared<HistoryListView>(); });
    ScreenDirectory::install(screens::products::comments,
                             [] { return std::make_shared<ProductCommentCenterView>(); });
}
