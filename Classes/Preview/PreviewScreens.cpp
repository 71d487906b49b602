/*
 * Registers a factory under the signIn key; each run makes a new PreViewLoginView.
 */
#include "Classes/Preview/PreviewScreens.h"

#include <memory>

#include "Classes/Preview/PreViewLoginView.h"
#include "Classes/ShareFunction/Screens.h"

void PreviewScreens::install() {
    ScreenDirectory::install(screens::preview::signIn, [] { return std::make_shared<PreViewLoginView>(); });
}
