/*
 * Registers two functions in the screen directory, so that other modules can open the share sheet
 * without knowing its class. One creates a hidden sheet for a frame and a presenter; the other
 * fills such a sheet from a content value and slides it in.
 */
#include "Classes/ShareAndFunctions/ShareScreens.h"

#include "Classes/ShareAndFunctions/ShareView.h"
#include "Classes/ShareFunction/Screens.h"

namespace {

// A missing or null entry becomes an empty string; a value of another type is turned into its
// text.
std::string valueText(const ns::Value& content, const char* key) {
    const ns::Value& value = content[key];
    return value.isMissing() || value.isNull() ? std::string() : value.description();
}

}  // namespace

void ShareScreens::install() {
    ScreenDirectory::install(
        screens::share::sheet,
        [](ui::Rect frame, std::weak_ptr<ui::ViewController> presenter) -> std::shared_ptr<ui::View> {
            auto sheet = ShareView::create(frame);
            sheet->setViewController(std::move(presenter));
            return sheet;
        });
    ScreenDirectory::install(screens::share::show,
                             [](const std::shared_ptr<ui::View>& view, const ns::Value& content) {
                                 // A view that is not a ShareView is ignored. Each show writes
                                 // every field below, so an absent key clears what an earlier show
                                 // left.
                                 auto sheet = std::dynamic_pointer_cast<ShareView>(view);
                                 if (!sheet) return;
                                 sheet->setShareText(valueText(content, "text"));
                                 sheet->setShareTitle(valueText(content, "title"));
                                 sheet->setShareDesription(valueText(content, "description"));
                                 sheet->setShareUrl(valueText(content, "url"));
                                 sheet->setShareImageUrl(valueText(content, "imageUrl"));
                                 sheet->setShareMsgID(valueText(content, "msgId"));
                                 sheet->shareContentViewMoveUp();
                             });
}
