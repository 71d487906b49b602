/*
 * Makes the badge button shared by the forum screens.
 */
#include "Classes/Forum/ForumCountBadge.h"

namespace ForumCountBadge {

std::shared_ptr<ui::Button> create(ui::Point origin) {
    auto badge = ui::Button::buttonWithType(ui::ButtonType::Custom);
    badge->setFrame({origin.x, origin.y, 20, 20});
    badge->setBackgroundColor(ui::Color::redColor());
    // Half the 20-point side, which turns the square into a circle.
    badge->layer().cornerRadius = 10;
    badge->setClipsToBounds(true);
    badge->titleLabel()->setFont(ui::Font::boldSystemFont(14));
    badge->setTitleColor(ui::Color::whiteColor());
    // Lets touches reach the button underneath.
    badge->setUserInteractionEnabled(false);
    badge->setHidden(true);
    return badge;
}

}  // namespace ForumCountBadge
