/*
 * Shows one comment in a row that grows with its text. The constructor places everything that has
 * a fixed position, while fill sets the contents, the text height and the separator. The table
 * asks heightFor before or apart from any cell, so it and fill both measure the content with
 * textHeight and have to stay in step.
 */
#include "Classes/News/DynamicInfoCommentCell.h"

#include "Classes/News/NewsCellStyle.h"
#include "Classes/News/NewsComment.h"
#include "Classes/News/NewsLook.h"
#include "Platform/UIKit/Image.h"

using namespace NewsLook;

std::shared_ptr<DynamicInfoCommentCell> DynamicInfoCommentCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<DynamicInfoCommentCell>(reuseIdentifier);
}

DynamicInfoCommentCell::DynamicInfoCommentCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::clear());
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    headFrame_ = ScreenLook::picture({15, 15, 40, 40}, "sys_info_headframe.png");
    headPicture_ = ui::ImageView::create({15, 15, 40, 40});
    badge_ = ui::ImageView::create({15, 15, 40, 12});
    nameLabel_ =
        ScreenLook::label({65, 21, 131, 14}, ui::Font::boldSystemFont(13), ScreenLook::color("666666"));
    // The name ends at 65 + 131 = 196, exactly where the praise count begins, so a long one is cut
    // short.
    nameLabel_->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    timeLabel_ = ScreenLook::label({65, 41, 230, 12}, ui::Font::systemFont(10), ScreenLook::color("999999"));
    textLabel_ = ScreenLook::label({65, 65, 230, 0}, ui::Font::systemFont(14), ScreenLook::color("666666"));
    // Zero means no limit on lines; fill supplies the height.
    textLabel_->setNumberOfLines(0);
    praiseLabel_ =
        ScreenLook::label({196, 30, 80, 14}, ui::Font::boldSystemFont(12), ScreenLook::color("c5c5c5"));
    praiseLabel_->setTextAlignment(ui::TextAlignment::Right);
    praiseButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    praiseButton_->setFrame({281, 24, 24, 24});
    praiseButton_->setImage(ui::Image::imageNamed("icon_hand@2x.png"));
    praiseButton_->setImage(ui::Image::imageNamed("icon_hand_curr@2x.png"), ui::ControlStateHighlighted);
    // The action is looked up at the tap, so a reused cell runs the one set last. Capturing a
    // shared pointer to the cell instead would make the cell and its button keep each other alive.
    onTap(praiseButton_, [this] {
        if (praiseAction_) praiseAction_();
    });
    separator_ = ui::View::create();
    separator_->setBackgroundColor(ScreenLook::color("e2e2e2"));
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             headFrame_, headPicture_, badge_, nameLabel_, timeLabel_, textLabel_, praiseLabel_,
             praiseButton_, separator_})
        contentView()->addSubview(view);
}

double DynamicInfoCommentCell::heightFor(const ns::Value& comment) {
    // The text starts at y 65, which leaves 15 points below it: a text 34 high gives a row of 114.
    // fill puts the separator at that same y.
    return textHeight(comment["content"].description()) + 80;
}

void DynamicInfoCommentCell::fill(const ns::Value& comment, double width) {
    const double t = textHeight(comment["content"].description());
    NewsCellStyle::loadPicture(headPicture_, comment["picUrl"].description(), "");
    const std::string badge = NewsComment::badgePicture(comment);
    // Both are set on every fill, since a reused cell may still show another user's badge.
    badge_->setImage(badge.empty() ? nullptr : ui::Image::imageNamed(badge));
    badge_->setHidden(badge.empty());
    nameLabel_->setText(NewsComment::shownName(comment["userName"].description()));
    timeLabel_->setText(comment["createTime"].description());
    textLabel_->setFrame({65, 65, 230, t});
    textLabel_->setText(comment["content"].description());
    // Without this check a missing count would show as "(null)".
    praiseLabel_->setText(comment.contains("praiseCount") ? comment["praiseCount"].description() : "");
    separator_->setFrame({0, t + 80, width, 0.5});
}
