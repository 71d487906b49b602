#pragma once

#include <memory>
#include <string>

#include "Classes/ShareAndFunctions/TitledTopBar.h"
#include "Platform/Foundation/Value.h"

namespace ui {
class ImageView;
class View;
}  // namespace ui

// What the recommendation screens share: the background picture and the bar with the title
// "应用推荐".
namespace RecommendScreen {

// The background picture over the content view, behind everything.
std::shared_ptr<ui::ImageView> addBackground(const std::shared_ptr<ui::View>& content);
// The bar with its title; the screen adds its buttons.
TitledTopBar addTopBar(const std::shared_ptr<ui::View>& content);
// The request of an app's detail screen.
ns::Value detailRequest(const std::string& id, const std::string& subjectId);

}  // namespace RecommendScreen
