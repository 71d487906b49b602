/*
 * Holds drawing and scrolling helpers for the product screens. They keep no state of their own;
 * the resource directory and bar colour are read from AppState at call time.
 */
#include "Classes/Products/ProductLook.h"

#include <filesystem>

#include "Classes/Config/ClientBaseProperty.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/UIKit/Image.h"

namespace ProductLook {

std::shared_ptr<const ui::Image> resourcePicture(const std::string& name) {
    const std::string& dir = AppState::shared().clientResourcesDir;
    // An empty name would otherwise leave the path pointing at the directory itself.
    if (name.empty() || dir.empty()) return nullptr;
    return ui::Image::imageWithContentsOfFile(std::filesystem::path(dir) / name);
}

void applyStyle(const std::shared_ptr<ui::ImageView>& view, long long type, const std::string& colour,
                double alphaPercent, const std::string& picture) {
    // Clears the earlier style first, so a reused view keeps no old picture. An unlisted type, or
    // a picture that does not load, therefore ends up clear.
    view->setImage(nullptr);
    view->setBackgroundColor(ui::Color::clear());
    if (type == 1) {
        // The percentage becomes a fraction: 60 gives 0.6.
        view->setBackgroundColor(color(colour, alphaPercent / 100));
    } else if (type == 2) {
        if (auto image = resourcePicture(picture)) view->setImage(image);
    }
}

std::string barColour() {
    const std::string& colour = AppState::shared().mcNavBgColor;
    return colour.empty() ? kDefaultUserCenterNavBgColor : colour;
}

std::shared_ptr<const ui::Image> badgePicture(int code) {
    switch (code) {
        case 1:
            return ui::Image::imageNamed("p_new");
        case 2:
            return ui::Image::imageNamed("p_hot");
        case 3:
            return ui::Image::imageNamed("p_rec");
        default:
            return nullptr;
    }
}

bool isPastEnd(const ui::ScrollView& scrollView, double distance) {
    const double visible = scrollView.bounds().height(), content = scrollView.contentSize().height;
    // View 400, content 1000, offset 605: 400 + 605 - 1000 is 5, so a distance of 5 is reached.
    // Content shorter than the view gives false.
    return visible <= content && visible + scrollView.contentOffset().y - content >= distance;
}

void animateBottomInset(const std::shared_ptr<ui::TableView>& table, double inset) {
    ui::View::animate(0.2, [table, inset] { table->setContentInset({0, 0, inset, 0}); });
}

}  // namespace ProductLook
