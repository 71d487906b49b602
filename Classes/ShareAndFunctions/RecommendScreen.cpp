/*
 * Helpers that build the background, the title bar and the detail request, so that the screens
 * using them look and ask alike.
 */
#include "Classes/ShareAndFunctions/RecommendScreen.h"

#include "Classes/ShareFunction/AppState.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"

namespace RecommendScreen {

std::shared_ptr<ui::ImageView> addBackground(const std::shared_ptr<ui::View>& content) {
    // The phone's screen is 568 points high: never the short screen that needs a taller picture.
    auto background = ui::ImageView::create(content->bounds());
    background->setImage(ui::Image::imageNamed("sys_rec_bg.jpg"));
    // Index 0 puts the picture behind all other subviews; the callers then insert their list
    // directly above the returned view.
    content->insertSubview(background, 0);
    return background;
}

TitledTopBar addTopBar(const std::shared_ptr<ui::View>& content) {
    auto top =
        TitledTopBar::create(content->bounds().width(), "sys_rec_topbg.png", "应用推荐", {60, 0, 200, 44});
    content->addSubview(top.bar);
    return top;
}

// "appId" carries this client's own flag from AppState, while the app whose details are wanted
// goes under "id". Callers without a subject pass "0".
ns::Value detailRequest(const std::string& id, const std::string& subjectId) {
    return ns::Value(ns::Dictionary{{"appId", ns::Value(AppState::shared().myCilentFlag)},
                                    {"type", ns::Value("1")},
                                    {"id", ns::Value(id)},
                                    {"subjectId", ns::Value(subjectId)}});
}

}  // namespace RecommendScreen
