/*
 * Builds the topic menu as a dark panel with four picture buttons and wires their taps to the
 * callbacks the screen sets. create() lays out the panel and places the buttons through addItem(),
 * which makes one control out of picture and caption. A tap looks up its callback at that moment,
 * so callbacks may be set after creation and an unset one is skipped. Showing, hiding and moving
 * the panel are left to its owner.
 */
#include "Classes/Forum/TiebaTopicMoreView.h"

#include <algorithm>

#include "Classes/Forum/ForumLook.h"
#include "Platform/UIKit/Image.h"

std::shared_ptr<TiebaTopicMoreView> TiebaTopicMoreView::create(ui::Rect frame, bool isCollect) {
    auto menu = std::make_shared<TiebaTopicMoreView>(frame);
    // In UIKit an image view ignores touches unless told otherwise, and then the buttons inside it
    // would get none either.
    menu->setUserInteractionEnabled(true);
    menu->setBackgroundColor(ForumLook::colour("2c3143", 0.95));
    menu->setContentMode(ui::ContentMode::ScaleToFill);
    if (auto image = ui::Image::imageNamed("bg_pb_more.png")) menu->setImage(image);
    auto line = ui::ImageView::create(ui::Rect{0, 0, frame.width(), 1});
    line->setContentMode(ui::ContentMode::ScaleToFill);
    if (auto image = ui::Image::imageNamed("pb_more_line.png")) line->setImage(image);
    menu->addSubview(line);

    // Items stand 100 points apart around the middle: on a width of 320 their centres are 60, 160
    // and 260. Report opens a second row, 70 points lower, under collect.
    const double c = frame.width() / 2;
    menu->collect_ = menu->addItem(c - 100, 10, "icon_more_collect_n.png", "icon_more_collect_s.png", "收藏");
    menu->goPage_ = menu->addItem(c, 10, "icon_more_back_n.png", "", "跳页");
    menu->reverse_ =
        menu->addItem(c + 100, 10, "icon_more_reverse_n.png", "icon_more_reverse_s.png", "倒序查看");
    menu->report_ = menu->addItem(c - 100, 80, "icon_more_report_n.png", "", "举报");
    menu->collect_->setSelected(isCollect);

    // The menu owns the buttons and they own these closures, so a shared pointer here would keep
    // the menu alive for good.
    TiebaTopicMoreView* raw = menu.get();
    menu->collect_->addTarget(
        [raw](ui::Control& c) {
            // The button's selected look is not changed here; the screen sets it once the service
            // has accepted the change.
            if (raw->topicMoreViewCollect) raw->topicMoreViewCollect(static_cast<ui::Button&>(c));
        },
        ui::ControlEventTouchUpInside);
    menu->goPage_->addTarget(
        [raw](ui::Control& c) {
            if (raw->topicMoreViewGoPage) raw->topicMoreViewGoPage(static_cast<ui::Button&>(c));
        },
        ui::ControlEventTouchUpInside);
    menu->reverse_->addTarget(
        [raw](ui::Control& c) {
            c.setSelected(!c.isSelected());
            if (raw->topicMoreViewReverse) raw->topicMoreViewReverse(static_cast<ui::Button&>(c));
        },
        ui::ControlEventTouchUpInside);
    menu->report_->addTarget(
        [raw](ui::Control& c) {
            if (raw->topicMoreViewReport) raw->topicMoreViewReport(static_cast<ui::Button&>(c));
        },
        ui::ControlEventTouchUpInside);
    return menu;
}

std::shared_ptr<ui::Button> TiebaTopicMoreView::addItem(double centreX, double top, const std::string& normal,
                                                        const std::string& selected,
                                                        const std::string& caption) {
    // One control: the 30-point picture with its caption 5 points below it; a tap on either acts.
    auto label = ForumLook::makeLabel(14, "ffffff");
    label->setText(caption);
    label->sizeToFit();
    const ui::Size captionSize = label->frame().size;
    const double width = std::max(kPictureSize, captionSize.width);
    // With a caption of 28 by 17 points the button is 30 wide, as the picture is the wider part,
    // and 30 + 5 + 17 = 52 high.
    const double height = kPictureSize + 5 + captionSize.height;
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({centreX - width / 2, top, width, height});
    if (auto image = ui::Image::imageNamed(normal)) button->setImage(image);
    if (!selected.empty())
        if (auto image = ui::Image::imageNamed(selected)) button->setImage(image, ui::ControlStateSelected);
    // The bottom inset keeps the picture in the upper 30 points; in the 52-point example it is 22.
    // Without it the picture would be placed within the full height and run into the caption.
    button->setImageEdgeInsets({0, 0, height - kPictureSize, 0});
    label->setFrame(
        {(width - captionSize.width) / 2, kPictureSize + 5, captionSize.width, captionSize.height});
    button->addSubview(label);
    addSubview(button);
    return button;
}
