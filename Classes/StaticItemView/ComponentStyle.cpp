/*
 * Paints backgrounds by a type code, as a colour, a picture or clear, for image views and for
 * plain item views. Both painters load pictures through resourcePicture and treat an empty result
 * as nothing to draw.
 */
#include "Classes/StaticItemView/ComponentStyle.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Platform/Foundation/Value.h"

std::shared_ptr<const ui::Image> ComponentStyle::resourcePicture(const std::string& name) {
    auto path = ConfigValue::resourcePath(AppState::shared().clientResourcesDir, name);
    if (!path) return nullptr;
    return ui::Image::imageWithContentsOfFile(*path);
}

void ComponentStyle::apply(ui::ImageView& view, int type, const std::string& color, const std::string& pic,
                           double alphaPercent) {
    switch (type) {
        case 1:
            view.setBackgroundColor(ColorHTML16::getColor(color, alphaPercent / 100));
            break;
        case 2:
            // An image view shows the picture itself, so no extra view is needed. Types 1 and 0
            // set only the background colour, and an image set earlier stays in place.
            if (auto image = resourcePicture(pic)) view.setImage(image);
            break;
        case 0:
            view.setBackgroundColor(ui::Color::clear());
            break;
        default:
            break;
    }
}

void ComponentStyle::applyItemBackground(ui::View& view, const std::string& bgType,
                                         const std::string& bgColor, const std::string& bgPic,
                                         const std::string& bgAlpha) {
    if (bgType == "2") {
        // A new image view is added on each call and takes the view's size at that moment. Call
        // this once the view has its frame and before its content is added, since later subviews
        // are drawn in front.
        auto back = ui::ImageView::create({0, 0, view.frame().width(), view.frame().height()});
        if (auto image = resourcePicture(bgPic)) back->setImage(image);
        view.addSubview(back);
    } else if (bgType == "1") {
        view.setBackgroundColor(ColorHTML16::getColor(bgColor, ns::textDoubleValue(bgAlpha) / 100));
    } else if (bgType == "0") {
        view.setBackgroundColor(ui::Color::clear());
    }
}
