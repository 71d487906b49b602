/*
 * Shows the list of one subject under a bar with a back button and opens the rows chosen in it.
 * The subject must be set before the view loads, because viewDidLoad copies it into the list.
 * Chosen rows come back through goNext, which can push another screen of this same class, so
 * subjects can nest.
 */
#include "Classes/ShareAndFunctions/RecommendSubjectView.h"

#include "Classes/ShareAndFunctions/RecommendDetailView.h"
#include "Classes/ShareAndFunctions/RecommendScreen.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

void RecommendSubjectView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    auto background = RecommendScreen::addBackground(content);
    auto top = RecommendScreen::addTopBar(content);
    std::weak_ptr<RecommendSubjectView> weak =
        std::static_pointer_cast<RecommendSubjectView>(shared_from_this());
    top.addButton({7, 4, 48, 35}, "sys_rec_back.png", [weak] {
        if (auto self = weak.lock()) self->backBtn();
    });
    const ui::Rect area = content->bounds();
    // The list fills the space below the 44-point bar: 524 points of a 568-point content view.
    list_ = RecommendTableView::create({0, 44, area.width(), area.height() - 44},
                                       std::static_pointer_cast<RecommendSubjectView>(shared_from_this()),
                                       "subjectApp", subjectId_);
    content->insertSubviewAboveSubview(list_, background);
}

void RecommendSubjectView::backBtn() {
    // Ends the banner's repeating timer before the screen is left.
    if (list_) list_->stopBannerTimer();
    if (auto nav = navigationController()) nav->popViewController(true);
}

void RecommendSubjectView::goNext(const ns::Value& item) {
    std::shared_ptr<ui::ViewController> next;
    // In a row, a nonzero appId is the id of a further subject, unlike in the main view's banner,
    // where it names an app. Other rows open the app's details and pass on the subject they were
    // found in.
    if (item["appId"].intValue() != 0) {
        auto subject = std::make_shared<RecommendSubjectView>();
        subject->setSubjectId(item["appId"].description());
        next = subject;
    } else {
        auto detail = std::make_shared<RecommendDetailView>();
        detail->setDetailDict(RecommendScreen::detailRequest(item["id"].description(), subjectId_));
        next = detail;
    }
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}
