/*
 * Draws one answer to the member as a table row. create builds the subviews once, and a cell made
 * by the constructor alone has none, so fill must not run on it. fill then works from top to
 * bottom, placing each part from the frame of the part above it, and ends with the height the row
 * needs. Because nothing is added to the cell after build, one cell can be filled again and again
 * for different messages.
 */
#include "Classes/Forum/TiebaMyMessageCell.h"

#include <algorithm>

#include "Classes/Forum/ForumLook.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"

namespace {

constexpr double kTextX = 60;

std::shared_ptr<InklineView> richText(const std::shared_ptr<const TiebaEmoteTable>& emotes, double size,
                                      const std::string& colour) {
    auto text = InklineView::create({}, emotes);
    text->setBackgroundColor(ui::Color::clear());
    text->setFont(ui::Font::systemFont(size));
    text->setTextColor(ForumLook::colour(colour));
    text->lineSpacing = 4;
    return text;
}

}  // namespace

std::shared_ptr<TiebaMyMessageCell> TiebaMyMessageCell::create(
    const std::shared_ptr<const TiebaEmoteTable>& emotes) {
    // The identifier must stay equal to the one TiebaMyMessageView dequeues with, or rows are
    // built anew instead of reused.
    auto cell = std::make_shared<TiebaMyMessageCell>(ui::TableViewCellStyle::Default, "MessageCell");
    cell->build(emotes);
    return cell;
}

void TiebaMyMessageCell::build(const std::shared_ptr<const TiebaEmoteTable>& emotes) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    setBackgroundColor(ui::Color::clear());
    avatar_ = ui::ImageView::create(ui::Rect{10, 10, 40, 40});
    avatar_->layer().cornerRadius = 3;
    avatar_->setClipsToBounds(true);
    avatar_->layer().borderWidth = 0.5;
    avatar_->layer().borderColor = ForumLook::colour("c8cacc", 0.5);
    name_ = ForumLook::makeLabel(14, "666666");
    text_ = richText(emotes, 16, "262626");
    bubble_ = ui::ImageView::create();
    bubble_->setUserInteractionEnabled(true);
    if (auto image = ui::Image::imageNamed("bg_comment.png"))
        bubble_->setImage(image->resizableImage({20, 40, 20, 20}));
    myText_ = richText(emotes, 14, "666666");
    bubble_->addSubview(myText_);
    forum_ = ForumLook::makeLabel(14, "abaeb2");
    time_ = ForumLook::makeLabel(12, "abaeb2");
    time_->setNumberOfLines(1);
    time_->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    replyBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    replyBtn_->setTitle("回复");
    replyBtn_->titleLabel()->setFont(ui::Font::systemFont(12));
    replyBtn_->setTitleColor(ForumLook::colour("abaeb2"));
    if (auto image = ui::Image::imageNamed("icon_comment_n.png")) replyBtn_->setImage(image);
    // The callback is looked up at the time of the tap, so a reused cell answers the message it
    // was last filled with. The button belongs to the cell, so capturing a plain this avoids an
    // ownership cycle.
    ForumLook::onTap(replyBtn_, [this] {
        if (reply_) reply_();
    });
    line_ = ForumLook::makeLine({}, "c8cacc");
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatar_, name_, text_, bubble_,
                                                                             forum_, time_, replyBtn_, line_})
        contentView()->addSubview(view);
}

double TiebaMyMessageCell::fill(const TiebaMyMessageListInfo& message, double width,
                                std::function<void()> reply) {
    reply_ = std::move(reply);
    // The texts start at 60 and stop 10 short of the right edge: a width of 320 gives 250, which
    // ends at 310.
    const double textWidth = width - 70;
    net::WebImage::setImageWithURL(avatar_, message.headUrl, ui::Image::imageNamed("def_avatar_80.png"));
    ForumLook::fitLabel(name_, message.userName, {kTextX, 10});
    text_->setText(message.content);
    // The first frame fixes the width with no height; the second keeps that width and takes the
    // height measured for it. myText_ below goes through the same two steps.
    text_->setFrame({kTextX, name_->frame().height() + 20, textWidth, 0});
    text_->setFrame({kTextX, name_->frame().height() + 20, textWidth, text_->getLabelRealHeight()});
    text_->setNeedsDisplay();
    myText_->setText(message.myContent);
    myText_->setFrame({7, 10, textWidth - 12, 0});
    myText_->setFrame({7, 10, textWidth - 12, myText_->getLabelRealHeight()});
    myText_->setNeedsDisplay();
    // The 15 extra points are the 10 above the inner text and 5 below it.
    bubble_->setFrame({kTextX, text_->frame().maxY() + 5, textWidth, myText_->frame().height() + 15});

    ForumLook::fitLabel(forum_, message.tiebaName, {kTextX, bubble_->frame().maxY() + 10});
    const ui::Rect forum = forum_->frame();
    const double centre = forum.y() + forum.height() / 2;
    ForumLook::fitLabel(time_, message.subTime, {forum.maxX() + 10, 0});
    // The label was fitted at y 0 just to get its size; here it moves onto the middle line of the
    // forum name.
    time_->setCenter({time_->center().x, centre});
    replyBtn_->sizeToFit();
    const ui::Size size = replyBtn_->frame().size;
    replyBtn_->setFrame({width - 15 - size.width, centre - size.height / 2, size.width, size.height});
    // A long forum name leaves the time only the room before the reply button.
    const ui::Rect time = time_->frame();
    const double room = replyBtn_->frame().x() - 5 - time.x();
    // With a width of 320 and a button 40 wide, the button starts at 265 and the time must end by
    // 260: one starting at 230 gets at most 30. A forum name that reaches past the button makes
    // the room negative, which becomes width 0.
    if (time.width() > room) time_->setFrame({time.x(), time.y(), std::max(0.0, room), time.height()});
    const double bottom = forum.maxY() + 10;
    line_->setFrame({kTextX, bottom, width - kTextX, 0.5});
    setFrame({frame().x(), frame().y(), width, bottom});
    return bottom;
}
