/*
 * Builds a screen of three tabs over three lists and opens what the user picks in them.
 * viewDidLoad lays out the background, bar and tab strip and chooses tab 1; selectTab makes a list
 * on first use and afterwards only shows or hides it. The lists report back through the
 * RecommendTableViewTarget methods, which push a detail screen or a subject's list onto the
 * navigation controller.
 */
#include "Classes/ShareAndFunctions/RecommendMainView.h"

#include "Classes/ShareAndFunctions/RecommendDetailView.h"
#include "Classes/ShareAndFunctions/RecommendScreen.h"
#include "Classes/ShareAndFunctions/RecommendSubjectView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

// Entry n - 1 belongs to tab n, in step with buttons_ and lists_. The list uses the name both for
// its service call and in its cache file's name.
constexpr const char* kMethods[] = {"recommend", "downTop", "need"};

}  // namespace

void RecommendMainView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    const double W = content->bounds().width();
    bgImageView_ = RecommendScreen::addBackground(content);
    auto top = RecommendScreen::addTopBar(content);
    std::weak_ptr<RecommendMainView> weak = std::static_pointer_cast<RecommendMainView>(shared_from_this());
    top.addButton({7, 4, 48, 35}, "sys_rec_close.png", [weak] {
        if (auto self = weak.lock()) self->closeBtn();
    });

    tabStrip_ = ui::ImageView::create({0, 44, W, 47});
    tabStrip_->setImage(ui::Image::imageNamed("sys_rec_toptabbg.png"));
    // Image views ignore touches by default, and the tab buttons inside would then get none.
    tabStrip_->setUserInteractionEnabled(true);
    for (int i = 0; i < 3; ++i) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame({W * i / 3, 0, W / 3, 47});
        button->setBackgroundColor(ui::Color::clear());
        const std::string n = std::to_string(i + 1);
        button->setImage(ui::Image::imageNamed("sys_rec_btn" + n + ".png"), ui::ControlStateNormal);
        // The chosen tab's button is disabled, so this picture marks it as selected.
        button->setImage(ui::Image::imageNamed("sys_rec_btnpress" + n + ".png"), ui::ControlStateDisabled);
        button->addTarget(
            [weak, i](ui::Control&) {
                if (auto self = weak.lock()) self->selectTab(i + 1);
            },
            ui::ControlEventTouchUpInside);
        tabStrip_->addSubview(button);
        buttons_[i] = button;
    }
    content->addSubview(tabStrip_);
    // Must stay last: selectTab touches all three buttons and places the new list above
    // bgImageView_.
    selectTab(1);
}

// n must be 1 to 3, as it indexes the arrays unchecked. A list made earlier keeps its rows and
// scroll position while hidden.
void RecommendMainView::selectTab(int n) {
    const auto& content = sView();
    for (int i = 0; i < 3; ++i) {
        buttons_[i]->setEnabled(i != n - 1);
        if (lists_[i]) lists_[i]->setHidden(i != n - 1);
    }
    auto& list = lists_[n - 1];
    if (list) return;
    const ui::Rect area = content->bounds();
    // The list starts at 80 although the strip ends at 91, so inserting it just above the
    // background lets the strip cover its top 11 points. The subject "0" stands for none: the list
    // leaves it out of its requests.
    list = RecommendTableView::create({0, 80, area.width(), area.height() - 80},
                                      std::static_pointer_cast<RecommendMainView>(shared_from_this()),
                                      kMethods[n - 1], "0");
    content->insertSubviewAboveSubview(list, bgImageView_);
}

void RecommendMainView::closeBtn() {
    // Hidden lists may have running banner timers too, so the loop goes over all that were made.
    for (const auto& list : lists_)
        if (list) list->stopBannerTimer();
    dismissViewController(true);
}

void RecommendMainView::goNext(const ns::Value& item) {
    auto detail = std::make_shared<RecommendDetailView>();
    detail->setDetailDict(RecommendScreen::detailRequest(item["id"].description(), "0"));
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void RecommendMainView::topRecImageBtn(const ns::Value& subject) {
    std::shared_ptr<ui::ViewController> next;
    // A nonzero appId means the banner picture stands for one app and opens its details; otherwise
    // its id names a subject whose list is opened.
    if (subject["appId"].intValue() != 0) {
        auto detail = std::make_shared<RecommendDetailView>();
        detail->setDetailDict(RecommendScreen::detailRequest(subject["appId"].description(), "0"));
        next = detail;
    } else {
        auto list = std::make_shared<RecommendSubjectView>();
        list->setSubjectId(subject["id"].description());
        next = list;
    }
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}
