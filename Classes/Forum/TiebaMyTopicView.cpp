/*
 * Builds a screen with a top bar, two tab buttons and one list view per tab, and switches tabs by
 * hiding one list and showing the other. The topic list is made while the view loads, the reply
 * list on the first tap of its tab; both then stay in the view tree. The tab handlers use the
 * buttons, the line and the topic list unchecked, so viewDidLoad must have run before them.
 */
#include "Classes/Forum/TiebaMyTopicView.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/TiebaMyTopicReplyView.h"
#include "Classes/Forum/TiebaMyTopicTopicView.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

void TiebaMyTopicView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    sView()->setBackgroundColor(ui::Color::whiteColor());
    auto me = std::static_pointer_cast<TiebaMyTopicView>(shared_from_this());
    ForumLook::addTopBar(sView(), tiebaInfo_->tbColor, "我的贴子",
                         ForumLook::call(me, &TiebaMyTopicView::backBtn));
    initSubNavView();
    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    // The list starts at 84, which is 44 for the top bar plus 40 for the tab bar, and takes the
    // rest of the height.
    myTopicView_ = TiebaMyTopicTopicView::create({0, 84, width, height - 84}, tiebaInfo_, me);
    sView()->addSubview(myTopicView_);
    ForumLook::addShadowStrip(sView());
}

std::shared_ptr<ui::Button> TiebaMyTopicView::tabButton(ui::Rect frame, const char* title,
                                                        void (TiebaMyTopicView::*action)()) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(ui::Color::clear());
    button->setTitle(title);
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    button->setTitleColor(ui::Color::blackColor());
    button->setTitleColor(ForumLook::colour("1d78c6"), ui::ControlStateHighlighted);
    button->setTitleColor(ForumLook::colour("1d78c6"), ui::ControlStateSelected);
    ForumLook::onTap(button,
                     ForumLook::call(std::static_pointer_cast<TiebaMyTopicView>(shared_from_this()), action));
    return button;
}

void TiebaMyTopicView::initSubNavView() {
    const double width = sView()->bounds().width();
    auto bar = ui::ImageView::create(ui::Rect{0, 44, width, 40});
    // Image views ignore touches by default, and the tab buttons inside this one would then get no
    // taps.
    bar->setUserInteractionEnabled(true);
    if (auto image = ui::Image::imageNamed("bg_subnav_bar.png")) bar->setImage(image);
    myTopicBtn_ = tabButton({0, 0, width / 2, 40}, "我的主贴", &TiebaMyTopicView::myTopicBtn);
    myTopicBtn_->setSelected(true);
    myReplyBtn_ = tabButton({width / 2, 0, width / 2, 40}, "我的回贴", &TiebaMyTopicView::myReplyBtn);
    // The line is 2 high at y 38, so it lies on the bottom edge of the 40-high bar, under the tab
    // selected at the start.
    moveLine_ = ForumLook::makeLine({0, 38, width / 2, 2}, "1d78c6");
    bar->addSubview(myTopicBtn_);
    bar->addSubview(myReplyBtn_);
    bar->addSubview(moveLine_);
    sView()->addSubview(bar);
}

void TiebaMyTopicView::moveLineTo(double x) {
    // The animation block holds the line itself and not the screen.
    auto line = moveLine_;
    ui::View::animate(0.25, [line, x] {
        const ui::Rect frame = line->frame();
        line->setFrame({x, frame.y(), frame.width(), frame.height()});
    });
}

void TiebaMyTopicView::myTopicBtn() {
    myTopicBtn_->setSelected(true);
    myReplyBtn_->setSelected(false);
    myTopicView_->setHidden(false);
    // The reply list is null until its tab has been tapped once.
    if (myReplyView_) myReplyView_->setHidden(true);
    moveLineTo(0);
}

void TiebaMyTopicView::myReplyBtn() {
    if (!myReplyView_) {
        auto me = std::static_pointer_cast<TiebaMyTopicView>(shared_from_this());
        // It takes the topic list's frame and goes directly above it, so views added after the
        // topic list stay in front of both.
        myReplyView_ = TiebaMyTopicReplyView::create(myTopicView_->frame(), tiebaInfo_, me);
        sView()->insertSubviewAboveSubview(myReplyView_, myTopicView_);
    }
    myTopicBtn_->setSelected(false);
    myReplyBtn_->setSelected(true);
    myTopicView_->setHidden(true);
    myReplyView_->setHidden(false);
    moveLineTo(sView()->bounds().width() / 2);
}

void TiebaMyTopicView::backBtn() {
    if (navigationController()) navigationController()->popViewController(true);
}
