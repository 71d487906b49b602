/*
 * Draws one reply row for three uses: a reply in the member's list, a row in a thread and the
 * thread's first row. The constructor builds the full set of views once, and fill then places,
 * shows or hides them for the kind asked for, so one cell can be reused for another kind. The row
 * height and the layout both grow from the text height stored in the record, so heightFor and fill
 * must be changed together.
 */
#include "Classes/News/InfoReplyCell.h"

#include "Classes/News/NewsCellStyle.h"
#include "Classes/News/NewsComment.h"
#include "Classes/News/NewsLook.h"
#include "Platform/UIKit/Image.h"

using namespace NewsLook;

std::shared_ptr<InfoReplyCell> InfoReplyCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<InfoReplyCell>(reuseIdentifier);
}

// Views made with an empty frame get their place in fill; the name label keeps the frame given
// here for all kinds.
InfoReplyCell::InfoReplyCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::clear());
    panel_ = ui::View::create();
    panel_->setBackgroundColor(ui::Color::rgba(246 / 255.0, 246 / 255.0, 246 / 255.0));
    headFrame_ = ScreenLook::picture({}, "sys_info_headframe.png");
    headPicture_ = ui::ImageView::create();
    badge_ = ui::ImageView::create();
    nameLabel_ = ScreenLook::label({75, 5, 240, 25}, ui::Font::boldSystemFont(16), ui::Color::blackColor());
    textLabel_ = ScreenLook::label({}, ui::Font::systemFont(14), ui::Color::blackColor());
    // Zero means no line limit, so the text can wrap over the whole height fill gives it.
    textLabel_->setNumberOfLines(0);
    timeLabel_ = ScreenLook::label({}, ui::Font::systemFont(12), ui::Color::grayColor());
    upperLine_ = ui::View::create();
    upperLine_->setBackgroundColor(ScreenLook::color("d8d8d8"));
    lowerLine_ = ui::View::create();
    lowerLine_->setBackgroundColor(ScreenLook::color("fafafa"));
    newsButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    newsButton_->setBackgroundColor(ui::Color::rgba(254 / 255.0, 248 / 255.0, 214 / 255.0));
    newsLabel_ = ScreenLook::label({}, ui::Font::systemFont(13), ui::Color::grayColor());
    newsButton_->addSubview(newsLabel_);
    // Looks at newsAction_ when the tap comes, so an action set or replaced after construction
    // takes effect, and without one the tap does nothing.
    onTap(newsButton_, [this] {
        if (newsAction_) newsAction_();
    });
    // Later views lie above earlier ones: the grey panel has to come first, and the head picture
    // after its frame.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             panel_, headFrame_, headPicture_, badge_, nameLabel_, textLabel_, timeLabel_, upperLine_,
             lowerLine_, newsButton_})
        contentView()->addSubview(view);
}

double InfoReplyCell::textHeightOf(const ns::Value& record) {
    return record["textHeight"].doubleValue();
}

// A text 40 high gives a row of 100, or 140 as the thread's first row, whose extra 40 points hold
// the link to the news item.
double InfoReplyCell::heightFor(Kind kind, const ns::Value& record) {
    const double t = textHeightOf(record);
    return kind == Kind::ThreadFirst ? t + 100 : t + 60;
}

// Sets every frame and hidden flag that depends on the kind or the text height, because a reused
// cell still carries those of its last record. Here r is the row height without the link: for t =
// 40 it is 100, the panel reaches from 5 to 95 and the time label from 70 to 90.
void InfoReplyCell::fill(Kind kind, const ns::Value& record, double width) {
    const double t = textHeightOf(record), r = t + 60;
    const bool thread = kind != Kind::ReplyToMe, first = kind == Kind::ThreadFirst;
    // The panel is for the replies in a thread; the first row and the replies to the member go
    // without it.
    panel_->setHidden(!thread || first);
    panel_->setFrame({10, 5, width - 20, r - 10});
    headFrame_->setFrame(kind == Kind::ReplyToMe ? ui::Rect{10, 5, 55, 55}
                         : first                 ? ui::Rect{10, 10, 55, 55}
                                                 : ui::Rect{20, 15, 40, 40});
    // One point inside the frame on each side, so 55 becomes 53 and 40 becomes 38.
    headPicture_->setFrame(kind == Kind::ReplyToMe ? ui::Rect{11, 6, 53, 53}
                           : first                 ? ui::Rect{11, 11, 53, 53}
                                                   : ui::Rect{21, 16, 38, 38});
    badge_->setFrame(kind == Kind::ReplyToMe ? ui::Rect{11, 63, 53, 12}
                     : first                 ? ui::Rect{11, 70, 53, 12}
                                             : ui::Rect{13, 60, 53, 12});
    NewsCellStyle::loadPicture(headPicture_, record["picUrl"].description(), "");
    const std::string badge = NewsComment::badgePicture(record);
    badge_->setImage(badge.empty() ? nullptr : ui::Image::imageNamed(badge));
    badge_->setHidden(badge.empty());
    nameLabel_->setText(NewsComment::shownName(record["userName"].description()));
    // The height comes from the record while the width is fixed here; another width or font would
    // wrap the text differently and no longer fit t.
    textLabel_->setFrame({75, 30, 230, t});
    textLabel_->setText(record["content"].description());
    timeLabel_->setFrame({75, 30 + t, 230, 20});
    timeLabel_->setText(record["createTime"].description());
    upperLine_->setHidden(thread);
    lowerLine_->setHidden(thread);
    // The two lines fill the last two points of a row t + 60 high, at 98 and 99 for t = 40.
    upperLine_->setFrame({0, t + 58, width, 1});
    lowerLine_->setFrame({0, t + 59, width, 1});
    newsButton_->setHidden(!first);
    // Starts 5 points above r, so for t = 40 it covers 95 to 135 of the 140 points.
    newsButton_->setFrame({75, r - 5, width - 85, 40});
    newsLabel_->setFrame({5, 0, width - 95, 40});
    newsLabel_->setText("原文：" + record["note"].description());
    // The first row gives no feedback to a touch, matching the thread screen, where rows can be
    // chosen from row 1 on.
    setSelectionStyle(first ? ui::TableViewCellSelectionStyle::None : ui::TableViewCellSelectionStyle::Gray);
}
