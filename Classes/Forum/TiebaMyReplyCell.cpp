/*
 * Draws one topic with the member's own texts in it as a card of varying height. The fixed parts
 * are made once in build, while the texts, their times and separators are thrown away and made
 * again on each fill, as their number differs from topic to topic. fill stacks the entries first,
 * puts the title box under them and the line of forum, time and count under that. Each step needs
 * the frames of the one before, so the order matters.
 */
#include "Classes/Forum/TiebaMyReplyCell.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumTopicRowCell.h"
#include "Classes/ShareFunction/PublicMethod.h"

std::shared_ptr<TiebaMyReplyCell> TiebaMyReplyCell::create() {
    // TiebaMyTopicReplyView dequeues with this same identifier; the two must change together.
    auto cell = std::make_shared<TiebaMyReplyCell>(ui::TableViewCellStyle::Default, "TopicCell");
    cell->build();
    return cell;
}

void TiebaMyReplyCell::build() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    card_ = ui::View::create();
    card_->setBackgroundColor(ForumLook::colour("fcfcfc"));
    card_->setClipsToBounds(true);
    card_->layer().cornerRadius = 2;
    card_->layer().borderWidth = 0.5;
    card_->layer().borderColor = ForumLook::colour("d5d6d8");
    contentView()->addSubview(card_);

    container_ = ui::View::create();
    container_->setUserInteractionEnabled(true);
    container_->setHidden(true);
    card_->addSubview(container_);

    titleBox_ = ui::View::create();
    titleBox_->setUserInteractionEnabled(true);
    titleBox_->setBackgroundColor(ForumLook::colour("f2f2f5"));
    topLine_ = ForumLook::makeLine({}, "c8cacc");
    bottomLine_ = ForumLook::makeLine({}, "c8cacc");
    titleBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    titleBtn_->setBackgroundColor(ui::Color::clear());
    // The title, left-aligned on at most two lines, is a label over the whole button.
    title_ = ForumLook::makeLabel(16, "313233");
    title_->setNumberOfLines(2);
    title_->setLineBreakMode(ui::LineBreakMode::CharWrap);
    // The label covers the whole button, so it has to ignore touches for the taps to reach the
    // button.
    title_->setUserInteractionEnabled(false);
    titleBtn_->addSubview(title_);
    // The handler reads titleTapped_ when tapped, so after reuse it opens the topic of the latest
    // fill.
    ForumLook::onTap(titleBtn_, [this] {
        if (titleTapped_) titleTapped_();
    });
    titleBox_->addSubview(topLine_);
    titleBox_->addSubview(bottomLine_);
    titleBox_->addSubview(titleBtn_);
    card_->addSubview(titleBox_);

    forum_ = ForumLook::makeLabel(14, "abaeb2");
    time_ = ForumLook::makeLabel(12, "abaeb2");
    count_ = ForumTopicRowCell::makeCountButton();
    card_->addSubview(forum_);
    card_->addSubview(time_);
    card_->addSubview(count_);
}

double TiebaMyReplyCell::fill(const TiebaMyReplyListInfo& record, const ui::IndexPath& path,
                              double tableWidth, const std::shared_ptr<const TiebaEmoteTable>& emotes,
                              std::weak_ptr<InklineViewDelegate> delegate,
                              std::function<void()> titleTapped) {
    titleTapped_ = std::move(titleTapped);
    // In a table 320 wide the card is 304 wide and the texts are 280.
    const double width = tableWidth - 2 * kInset, textWidth = tableWidth - 40;
    // y is the top of the last separator and h its thickness, so y + h is where the next block
    // starts. With no entries both stay 0 and the title box sits at the top of the card.
    double y = 0, h = 0;
    // The loop runs over a copy, because removing a view changes the container's own list of
    // subviews. Skipping the removal would leave the previous topic's texts in a reused cell.
    for (const auto& old : std::vector<std::shared_ptr<ui::View>>(container_->subviews()))
        old->removeFromSuperview();
    texts_.clear();
    // A missing array and an empty one are treated alike: the container and the title box's upper
    // line are hidden.
    const bool hasEntries = record.sonReplyArray && !record.sonReplyArray->empty();
    if (hasEntries) {
        const auto& entries = *record.sonReplyArray;
        for (size_t i = 0; i < entries.size(); ++i) {
            auto text = InklineView::create({20, 0, textWidth, 0}, emotes);
            // The path gives the topic's row and the tag the entry's place in sonReplyArray. The
            // delegate has nothing else to find the touched entry by, so both must match the
            // record.
            text->indexPath = path;
            text->setTag(static_cast<int>(i));
            text->setUserInteractionEnabled(true);
            text->delegate = delegate;
            text->setBackgroundColor(ui::Color::clear());
            text->setTextColor(ForumLook::colour("707070"));
            text->setFont(ui::Font::systemFont(14));
            text->lineSpacing = 8;
            text->setText(entries[i].content);
            // For a first text 17 high and a time 15 high, the text runs from 10 to 27, the time
            // from 37 to 52, and the separator is at 62. The next text then starts at 62 + 0.5 +
            // 10 = 72.5.
            text->setFrame({20, y + h + 10, textWidth, text->getLabelRealHeight()});
            text->setNeedsDisplay();
            container_->addSubview(text);
            texts_.push_back(text);
            auto time = ForumLook::makeLabel(12, "abaeb2");
            ForumLook::fitLabel(time, entries[i].subTime, {20, text->frame().maxY() + 10});
            container_->addSubview(time);
            auto line = ForumLook::makeLine({20, time->frame().maxY() + 10, textWidth, 0.5}, "c8cacc");
            // The last separator is hidden, as the title box brings its own upper line there, but
            // its position still counts for the layout.
            line->setHidden(i + 1 == entries.size());
            container_->addSubview(line);
            container_->setFrame({0, 0, width, line->frame().y()});
            y = line->frame().y();
            h = 0.5;
        }
    }
    container_->setHidden(!hasEntries);
    topLine_->setHidden(!hasEntries);

    // Both labels are placed at the origin for now, only to learn their sizes; their final places
    // depend on the title box's height.
    ForumLook::fitLabel(forum_, record.tiebaName, {0, 0});
    ForumLook::fitLabel(time_, record.subTime, {0, 0});
    count_->setTitle(record.commentNum);
    count_->sizeToFit();

    title_->setText(record.title);
    const double th = PublicMethod::getContentSize(width - 20, record.title, title_->font()).height;
    titleBtn_->setFrame({10, 0, width - 20, th + 20});
    title_->setFrame({0, 0, width - 20, th + 20});
    titleBox_->setFrame({0, y + h, width, th + 20});
    topLine_->setFrame({0, 0, width, 0.5});
    bottomLine_->setFrame({0, th + 20, width, 0.5});

    const double t = titleBox_->frame().maxY() + 10;
    const ui::Rect forum = forum_->frame(), time = time_->frame(), count = count_->frame();
    forum_->setFrame({10, t, forum.width(), forum.height()});
    // The time and the count are centred on the forum name, so their different heights still share
    // one middle line.
    const double centre = t + forum.height() / 2;
    time_->setFrame({10 + forum.width() + 10, centre - time.height() / 2, time.width(), time.height()});
    count_->setFrame(
        {width - count.width() - 10, centre - count.height() / 2, count.width(), count.height()});

    // With no entries and a title 20 high the box ends at 40 and t is 50; a count 20 high makes
    // the card 90 and the row 98. The inset is added once, above the card, so the gap below it
    // comes from the next row.
    const double cardHeight = t + count.height() + 20;
    card_->setFrame({kInset, kInset, width, cardHeight});
    const double rowHeight = cardHeight + kInset;
    setFrame({frame().x(), frame().y(), tableWidth, rowHeight});
    return rowHeight;
}
