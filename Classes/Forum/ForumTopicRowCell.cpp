/*
 * Builds the row's views once in create and places them by their texts in fill, which also gives
 * the table its row height. fill has to run before the row is shown, because build leaves the
 * labels without a place. layoutSubviews then follows later width changes: it alters widths and
 * the count's x but keeps the vertical places that fill worked out.
 */
#include "Classes/Forum/ForumTopicRowCell.h"

#include "Classes/Forum/ForumLook.h"
#include "Platform/UIKit/Image.h"

std::shared_ptr<ForumTopicRowCell> ForumTopicRowCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<ForumTopicRowCell>(ui::TableViewCellStyle::Default, reuseIdentifier);
    cell->build();
    return cell;
}

std::shared_ptr<ui::Button> ForumTopicRowCell::makeCountButton() {
    auto count = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // With touches off, a tap on the count reaches the row and can select it.
    count->setUserInteractionEnabled(false);
    count->titleLabel()->setFont(ui::Font::systemFont(12));
    count->setTitleColor(ForumLook::colour("1d78c6"));
    if (auto image = ui::Image::imageNamed("icon_reply_number.png")) count->setImage(image);
    return count;
}

void ForumTopicRowCell::build() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    setBackgroundColor(ui::Color::clear());
    title_ = ForumLook::makeLabel(16, "313233");
    forum_ = ForumLook::makeLabel(14, "abaeb2");
    time_ = ForumLook::makeLabel(12, "abaeb2");
    count_ = makeCountButton();
    line_ = ForumLook::makeLine({0, 0, bounds().width() - 15, 0.5}, "c8cacc");
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{title_, forum_, time_, count_, line_})
        contentView()->addSubview(view);
}

void ForumTopicRowCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    // Starts from the frames fill has set, so repeated passes give the same result. In a content
    // view 320 wide, a count 40 wide lands at x = 320 - 40 - 15 = 265.
    const ui::Rect title = title_->frame(), count = count_->frame(), line = line_->frame();
    title_->setFrame({title.x(), title.y(), width - 30, title.height()});
    count_->setFrame({width - count.width() - 15, count.y(), count.width(), count.height()});
    line_->setFrame({line.x(), line.y(), width - 15, line.height()});
}

double ForumTopicRowCell::fill(const Texts& texts, double width) {
    ForumLook::fitMultiline(title_, texts.title, {15, 15, width - 30, 0});
    // The common top edge of forum, time and count: a title 20 high ends at 35, so o is 50.
    const double o = title_->frame().maxY() + 15;
    ForumLook::fitLabel(forum_, texts.tiebaName, {15, o});
    const ui::Rect forum = forum_->frame();
    const double forumCentre = forum.y() + forum.height() / 2;
    time_->setHidden(!texts.subTime);
    if (texts.subTime) {
        ForumLook::fitLabel(time_, *texts.subTime, {15 + forum.width() + 15, o});
        // The time's font is smaller than the forum's, so the two are lined up by their centres
        // instead of their tops.
        time_->setCenter({time_->center().x, forumCentre});
    }
    count_->setTitle(texts.commentNum);
    count_->sizeToFit();
    const ui::Size size = count_->frame().size;
    count_->setFrame({width - size.width - 15, o, size.width, size.height});
    // Has to come before bottom is taken, because centring moves the count and the row ends 10
    // points below it.
    if (!texts.subTime) count_->setCenter({count_->center().x, forumCentre});
    const double bottom = count_->frame().maxY() + 10;
    line_->setFrame({15, bottom, width - 15, 0.5});
    setFrame({frame().x(), frame().y(), width, bottom});
    return bottom;
}
