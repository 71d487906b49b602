/*
 * Builds the elements of a floor once and fills them again for each floor shown. fill() works from
 * top to bottom with a running lower edge: each part that is present is placed under the last one
 * and moves the edge down, each absent part is hidden, and the final edge gives the row height.
 * Taps go through the action set stored by the latest fill(), so the handlers made in the
 * constructor never need to be replaced. Widths come from the width given at creation, with 55
 * points kept free on the left and 15 on the right of the texts.
 */
#include "Classes/Forum/TiebaCommentCell.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumPictureBox.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"

std::shared_ptr<TiebaCommentCell> TiebaCommentCell::create(double width,
                                                           std::shared_ptr<const TiebaEmoteTable> emotes) {
    // The delegates are set here and not in the constructor because a shared pointer to the cell
    // exists only once make_shared has returned.
    auto cell = std::make_shared<TiebaCommentCell>(width, std::move(emotes));
    cell->text_->delegate = cell;
    cell->reply1_->delegate = cell;
    cell->reply2_->delegate = cell;
    return cell;
}

TiebaCommentCell::TiebaCommentCell(double width, std::shared_ptr<const TiebaEmoteTable> emotes)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "CommentCell"), width_(width) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    const auto& content = contentView();
    avatar_ = ui::ImageView::create(ui::Rect{15, 15, 30, 30});
    avatar_->layer().cornerRadius = 3;
    avatar_->layer().borderWidth = 0.5;
    avatar_->layer().borderColor = ForumLook::colour("c8cacc", 0.5);
    avatar_->setClipsToBounds(true);
    name_ = ForumLook::makeLabel(14, "626466");
    floor_ = ForumLook::makeLabel(12, "abaeb2");
    time_ = ForumLook::makeLabel(12, "abaeb2");
    hostBadge_ = ui::ImageView::create(ui::Rect{0, 0, 26, 16});
    more_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    more_->setBackgroundColor(ForumLook::colour("f5f7fa"));
    more_->setFrame({width - 55, 10, 40, 40});
    more_->setImage(ui::Image::imageNamed("btn_floor_more_n.png"));
    more_->setImage(ui::Image::imageNamed("btn_floor_more_s.png"), ui::ControlStateHighlighted);
    // The handler looks up actions_ when the tap comes, so one wired here still reaches the
    // actions of the floor filled last. An action left empty is skipped.
    ForumLook::onTap(more_, [this] {
        if (actions_.more) actions_.more();
    });
    // Fills the strip between the button and the right edge in the button's own colour: at width
    // 320 the button covers 265 to 305 and this strip 305 to 320.
    cover_ = ForumLook::makeLine({width - 15, 10, 15, 40}, "f5f7fa");
    // The texts start with no height, as it depends on the content; fill() measures and sets it.
    text_ = InklineView::create({0, 0, width - 70, 0}, emotes);
    ForumLook::styleRichText(*text_, 16);
    pictures_ = ui::View::create();
    pictures_->setHidden(true);
    rule_ = ForumLook::makeLine({55, 0, width - 70, 0.5}, "c8cacc");
    rule_->setHidden(true);
    reply1_ = ReplyRichTextView::create({0, 0, width - 70, 0}, emotes);
    reply2_ = ReplyRichTextView::create({0, 0, width - 70, 0}, emotes);
    for (const auto& line : {reply1_, reply2_}) {
        ForumLook::styleRichText(*line, 14);
        line->setHidden(true);
    }
    moreReplies_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    moreReplies_->titleLabel()->setFont(ui::Font::systemFont(12));
    moreReplies_->setTitleColor(ForumLook::colour("3668b2"));
    moreReplies_->setHidden(true);
    ForumLook::onTap(moreReplies_, [this] {
        if (actions_.moreReplies) actions_.moreReplies();
    });
    bottomRule_ = ForumLook::makeLine({5, 0, width - 5, 0.5}, "c8cacc");
    // The order of the list is the stacking order, so a later view lies over an earlier one where
    // they overlap, as the badge does over the name.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             avatar_, name_, floor_, time_, hostBadge_, more_, cover_, text_, pictures_, rule_, reply1_,
             reply2_, moreReplies_, bottomRule_})
        content->addSubview(view);
}

double TiebaCommentCell::fill(const TiebaCommentInfo& floor, int firstPictureTag, const Actions& actions) {
    actions_ = actions;
    const double w = width_;
    net::WebImage::setImageWithURL(avatar_, floor.headUrl, ui::Image::imageNamed("def_avatar_60.png"));
    ForumLook::fitLabel(name_, floor.userName, {55, 13});
    // Without the test for an empty id, a floor with both ids missing would compare equal and get
    // the host badge.
    const bool host = !floor.userId.empty() && floor.userId == floor.hostUserId;
    hostBadge_->setImage(host ? ui::Image::imageNamed("icon_floor_host.png") : nullptr);
    hostBadge_->setHidden(!host);
    // Reads the name's fitted frame, so it must follow fitLabel. The 16-point badge is centred on
    // the name: a name 18 high at y 13 puts it at y 14.
    hostBadge_->setFrame(
        {name_->frame().maxX() + 5, name_->frame().y() + (name_->frame().height() - 16) / 2, 26, 16});
    ForumLook::fitLabel(floor_, floor.floorNum, {55, name_->frame().maxY()});
    ForumLook::fitLabel(time_, floor.subTime, {55 + floor_->frame().width() + 10, name_->frame().maxY()});

    text_->setText(floor.content);
    // The height is asked for after setText so that it belongs to the new content. The top stays
    // at 60, clear of the "more" button, which ends at 50.
    text_->setFrame({55, 60, w - 70, text_->getLabelRealHeight()});
    double bottom = text_->frame().maxY();

    // Boxes of the previous floor must go first, or they would stay under the new ones. The loop
    // runs over a copy of the list, as each removal changes the original.
    for (const auto& old : std::vector<std::shared_ptr<ui::View>>(pictures_->subviews()))
        old->removeFromSuperview();
    if (floor.imgArray && !floor.imgArray->empty()) {
        double y = 0;
        int tag = firstPictureTag;
        for (const TiebaImgInfo& picture : *floor.imgArray) {
            // y counts inside the container, with a 10-point gap above each box. Tags rise by one
            // per picture: a first tag of 4 and three pictures give 4, 5 and 6, which the picture
            // action receives.
            auto box = ForumPictureBox::create(picture, w - 70, {0, y + 10}, tag++, [this](int t) {
                if (actions_.picture) actions_.picture(t);
            });
            pictures_->addSubview(box);
            y = box->frame().maxY();
        }
        pictures_->setFrame({55, bottom + 10, w - 70, y});
        pictures_->setHidden(false);
        bottom = pictures_->frame().maxY();
    } else {
        pictures_->setHidden(true);
    }

    if (floor.replyId1) {
        // With the edge at 100, the rule lies at 110 and the first reply starts at 120.
        rule_->setFrame({55, bottom + 10, w - 70, 0.5});
        rule_->setHidden(false);
        reply1_->name = floor.userName1;
        reply1_->time = floor.subTime1;
        reply1_->setText(floor.content1);
        reply1_->setFrame({55, bottom + 20, w - 70, reply1_->getLabelRealHeight()});
        reply1_->setHidden(false);
        bottom = reply1_->frame().maxY();
    } else {
        rule_->setHidden(true);
        reply1_->setHidden(true);
    }
    if (floor.replyId2) {
        reply2_->name = floor.userName2;
        reply2_->time = floor.subTime2;
        reply2_->setText(floor.content2);
        reply2_->setFrame({55, bottom + 10, w - 70, reply2_->getLabelRealHeight()});
        reply2_->setHidden(false);
        bottom = reply2_->frame().maxY();
    } else {
        reply2_->setHidden(true);
    }
    // Two replies already fit the two lines above, so the button first appears at a count of 3.
    if (ns::Value(floor.count).intValue() >= 3) {
        moreReplies_->setTitle("更多" + floor.count + "条回复...");
        // The title must be fitted first, since the width found here both aligns the button to the
        // right margin and sizes its highlight picture.
        moreReplies_->sizeToFit();
        const double bw = moreReplies_->frame().width();
        moreReplies_->setFrame({w - bw - 15, bottom + 10, bw, 12});
        moreReplies_->setBackgroundImage(PublicMethod::imageWithColor(ForumLook::colour("f5f5f5"), {bw, 12}),
                                         ui::ControlStateHighlighted);
        moreReplies_->setHidden(false);
        // Ten points of gap and twelve of button height.
        bottom += 22;
    } else {
        moreReplies_->setHidden(true);
    }
    bottomRule_->setFrame({5, bottom + 10, w - 5, 0.5});
    const double height = bottom + 10;
    setFrame({frame().x(), frame().y(), w, height});
    return height;
}

// A touch on a run of the floor's text opens the floor, whatever the kind of the run.
void TiebaCommentCell::inklineViewTouchEndRun(InklineView&, const std::shared_ptr<InklineBaseRun>&) {
    if (actions_.openFloor) actions_.openFloor();
}

void TiebaCommentCell::replyRichTextViewTouchEndRun(ReplyRichTextView& label,
                                                    const std::shared_ptr<InklineBaseRun>& run) {
    // Both reply lines share this delegate, so the address of the label tells which one was
    // touched.
    if (actions_.replyTouched) actions_.replyTouched(&label == reply1_.get() ? 1 : 2, run->type);
}
