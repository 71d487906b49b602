/*
 * Builds one fixed set of views in the constructor and refills it for each topic, so a reused cell
 * creates nothing new. fill stores the topic's actions, sets texts and pictures and stacks them
 * from top to bottom, each frame starting from the one above; the sum becomes the row height. Tap
 * handlers look in actions_ at the moment of the tap and so reach the actions of the latest fill.
 * showLike is the last part of that layout and can also run alone when only the like state
 * changed.
 */
#include "Classes/Forum/TiebaListCell.h"

#include <cmath>

#include "Classes/Forum/ForumLook.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"

namespace {

// Side of a square thumbnail. With a step of 96 the three start at 10, 106 and 202, leaving 3
// points between them, and end at 295, inside the 304 point card of a 320 point table.
constexpr double kThumb = 93;

std::shared_ptr<ui::Button> barButton(const std::string& picture) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->titleLabel()->setFont(ui::Font::systemFont(12));
    button->setTitleColor(ForumLook::colour("7a7c80"));
    if (auto image = ui::Image::imageNamed(picture)) button->setImage(image);
    return button;
}

}  // namespace

std::shared_ptr<TiebaListCell> TiebaListCell::create() {
    return std::make_shared<TiebaListCell>();
}

// The reuse identifier given here is the one under which the table hands the cell out again. No
// shared pointer to the cell exists yet while it is constructed, so the tap handlers below capture
// this.
TiebaListCell::TiebaListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, "ContentCell") {
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    setBackgroundColor(ui::Color::clear());
    layer().cornerRadius = 2;
    setClipsToBounds(true);

    card_ = ui::View::create();
    card_->setBackgroundColor(ForumLook::colour("fcfcfc"));
    card_->layer().cornerRadius = 2;
    card_->layer().borderWidth = 0.5;
    card_->layer().borderColor = ForumLook::colour("d5d6d8");
    card_->setClipsToBounds(true);
    contentView()->addSubview(card_);

    avatar_ = ui::ImageView::create(ui::Rect{9, 15, 30, 30});
    avatar_->layer().cornerRadius = 3;
    avatar_->layer().borderWidth = 0.5;
    avatar_->layer().borderColor = ForumLook::colour("c8cacc", 0.5);
    avatar_->setClipsToBounds(true);
    name_ = ForumLook::makeLabel(14, "626466");
    time_ = ForumLook::makeLabel(12, "abaeb2");
    title_ = ForumLook::makeLabel(16, "313233", true);
    text_ = ForumLook::makeLabel(14, "313233");
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{avatar_, name_, time_, title_, text_})
        card_->addSubview(view);
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        thumbs_[i] = std::make_shared<MyImageView>(ui::Rect{10 + 96.0 * i, 0, kThumb, kThumb});
        thumbs_[i]->setClipsToBounds(true);
        thumbs_[i]->setContentMode(ui::ContentMode::ScaleAspectFill);
        // i is captured by value, so each thumbnail reports its own index, 0 to 2. An action left
        // empty makes the tap do nothing.
        ForumLook::onTap(thumbs_[i], [this, i] {
            if (actions_.thumbnail) actions_.thumbnail(static_cast<int>(i));
        });
        card_->addSubview(thumbs_[i]);
    }
    badge_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Ends at 93 in both directions (49 + 44 and 74 + 19), the bottom right corner of the third
    // thumbnail.
    badge_->setFrame({49, 74, 44, 19});
    badge_->titleLabel()->setFont(ui::Font::systemFont(10));
    // Without this the badge would take the taps on its corner instead of letting the thumbnail
    // have them.
    badge_->setUserInteractionEnabled(false);
    if (auto image = ui::Image::imageNamed("icon_frs_pic_number.png")) badge_->setBackgroundImage(image);
    thumbs_[2]->addSubview(badge_);

    comment_ = barButton("icon_comment_n.png");
    ForumLook::onTap(comment_, [this] {
        if (actions_.comment) actions_.comment();
    });
    good_ = barButton("icon_hand_n.png");
    ForumLook::onTap(good_, [this] {
        if (actions_.like) actions_.like();
    });
    card_->addSubview(comment_);
    card_->addSubview(good_);
}

// A count that reads as 0 is replaced by the word in zero, any other is shown as it came: "12"
// stays "12", "0" becomes "赞" on the like button.
std::string TiebaListCell::countTitle(const std::string& count, const std::string& zero) {
    return ns::Value(count).intValue() != 0 ? count : zero;
}

void TiebaListCell::showLike(const TiebaTopicInfo& topic) {
    // sizeToFit changes the size, so the old frame is kept to restore position and height. Only
    // the width follows the new title, which means the left edge stays put when 9 becomes 10.
    const ui::Rect before = good_->frame();
    good_->setTitle(countTitle(topic.goodNum, "赞"));
    good_->setImage(
        ui::Image::imageNamed(ns::Value(topic.isGood).boolValue() ? "icon_hand_h.png" : "icon_hand_n.png"));
    good_->sizeToFit();
    good_->setFrame({before.x(), before.y(), good_->frame().width(), before.height()});
}

// Worked example: a title ending at 76 puts the text at 86; if that ends at 103, thumbnails span
// 113 to 206, the buttons start at 226 with height 20, and the row is 258 high. Without pictures
// the buttons start at 123 and the row is 155 high.
double TiebaListCell::fill(const TiebaTopicInfo& topic, double tableWidth, const Actions& actions) {
    actions_ = actions;
    const double cardWidth = tableWidth - 16;
    net::WebImage::setImageWithURL(avatar_, topic.headUrl, ui::Image::imageNamed("def_avatar_60.png"));
    ForumLook::fitLabel(name_, topic.userName, {50, 12});
    name_->setFrame({50, 12, name_->frame().width(), 20});
    ForumLook::fitLabel(time_, topic.subTime, {50, 32});
    time_->setFrame({50, 32, time_->frame().width(), 14});
    ForumLook::fitMultiline(title_, topic.title, {10, 56, cardWidth - 20, 0});
    ForumLook::fitMultiline(text_, topic.content, {10, title_->frame().maxY() + 10, cardWidth - 20, 0});
    double bottom = text_->frame().maxY();

    // Up to three thumbnails; a longer list shows its first three with the count.
    const size_t shown = topic.miniImgUrlArray ? std::min<size_t>(topic.miniImgUrlArray->size(), 3) : 0;
    // A null list counts as no pictures. Unused thumbnails are hidden each time, since a reused
    // cell may still hold those of its previous topic.
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        thumbs_[i]->setHidden(i >= shown);
        if (i >= shown) continue;
        thumbs_[i]->setFrame({10 + 96.0 * i, bottom + 10, kThumb, kThumb});
        net::WebImage::setImageWithURL(thumbs_[i], (*topic.miniImgUrlArray)[i],
                                       ui::Image::imageNamed("def_images_186.png"));
    }
    // Exactly three pictures already show the badge; it carries the topic's own imgNum, not the
    // number of thumbnails drawn.
    badge_->setHidden(shown < 3);
    badge_->setTitle(topic.imgNum);
    if (shown > 0) bottom += 10 + kThumb;

    comment_->setTitle(countTitle(topic.commentNum, "评论"));
    comment_->sizeToFit();
    // Both buttons share this height, at least 20 points, taken from the comment button because
    // that one is sized first.
    const double buttonTop = bottom + 20, buttonHeight = std::max(comment_->frame().height(), 20.0);
    const double commentX = std::floor(cardWidth - 20 - comment_->frame().width());
    comment_->setFrame({commentX, buttonTop, comment_->frame().width(), buttonHeight});
    // showLike keeps the top and height it finds, so they are set before it runs. The left edge
    // follows afterwards because it depends on the fitted width: with the comment button at 244
    // and a like button 30 wide, it is 244 - 20 - 30 = 194.
    good_->setFrame({0, buttonTop, 0, buttonHeight});
    showLike(topic);
    good_->setFrame({std::floor(commentX - 20 - good_->frame().width()), buttonTop, good_->frame().width(),
                     buttonHeight});

    const double rowHeight = buttonTop + buttonHeight + 12;
    card_->setFrame({8, 8, cardWidth, rowHeight - 8});
    return rowHeight;
}
