/*
 * Builds forum buttons of the custom type, their row position unset.
 */
#include "Classes/Forum/TiebaButton.h"

std::shared_ptr<TiebaButton> TiebaButton::create(ui::Rect frame) {
    return std::make_shared<TiebaButton>(ui::ButtonType::Custom, frame);
}
