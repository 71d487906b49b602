/*
 * Lays out a history row from top to bottom: the wrapped title sets where the forum and time line
 * begins, and the lower end of that line sets the row height. The height is both returned and
 * stored in the cell's frame, so a caller can measure with the same fill that draws.
 */
#include "Classes/Forum/TiebaMyHistoryCell.h"

#include <algorithm>

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/DateFormatter.h"

std::shared_ptr<TiebaMyHistoryCell> TiebaMyHistoryCell::create() {
    auto cell = std::make_shared<TiebaMyHistoryCell>(ui::TableViewCellStyle::Default, "HistoryCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    cell->setBackgroundColor(ui::Color::clear());
    cell->title_ = ForumLook::makeLabel(16, "313233");
    cell->forum_ = ForumLook::makeLabel(14, "abaeb2");
    cell->time_ = ForumLook::makeLabel(14, "abaeb2");
    cell->line_ = ForumLook::makeLine({}, "c8cacc");
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{cell->title_, cell->forum_,
                                                                             cell->time_, cell->line_})
        cell->contentView()->addSubview(view);
    return cell;
}

// Only text in this exact pattern is parsed, such as "2014-03-05 18:30:00"; anything else gives an
// empty label rather than an error.
std::string TiebaMyHistoryCell::shownTime(const ns::Value& browseTime) {
    auto date = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(browseTime.description());
    return date ? PublicMethod::getShowTime(*date) : std::string();
}

// With a title 20 points high, title_ ends at 35, the second line starts at 50, and labels 17 high
// make the row 77.
double TiebaMyHistoryCell::fill(const ns::Value& entry, double width) {
    ForumLook::fitMultiline(title_, TiebaReader::text(entry, "title"), {15, 15, width - 30, 0});
    const double top = title_->frame().maxY() + 15;
    ForumLook::fitLabel(forum_, TiebaReader::text(entry, "tiebaName"), {15, top});
    ForumLook::fitLabel(time_, shownTime(entry["browseTime"]), {0, top});
    const ui::Rect time = time_->frame();
    // The label is fitted at 0 first because its right-aligned place needs its width: 50 points
    // wide in a 320 point row gives 320 - 15 - 50 = 255.
    time_->setFrame({width - 15 - time.width(), top, time.width(), time.height()});
    // An empty time (a view time in the future) keeps the row as high as its forum line.
    const double bottom = std::max(time_->frame().maxY(), forum_->frame().maxY()) + 10;
    line_->setFrame({15, bottom, width - 15, 0.5});
    // The origin is kept, so a refill does not move a cell the table has already placed.
    setFrame({frame().x(), frame().y(), width, bottom});
    return bottom;
}
