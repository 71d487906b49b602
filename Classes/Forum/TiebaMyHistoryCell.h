#pragma once

#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A row of the browsing history: the topic's title wrapped at characters, its forum below on the
// left and how long ago it was viewed on the right, over a separator on the row's bottom edge.
class TiebaMyHistoryCell : public ui::TableViewCell {
public:
    static std::shared_ptr<TiebaMyHistoryCell> create();
    using ui::TableViewCell::TableViewCell;

    // Lays the row out for the history entry in a table of that width; returns its height.
    double fill(const ns::Value& entry, double width);
    // "刚刚", "5分钟前", ... of an entry's view time; empty for a time that cannot be read.
    static std::string shownTime(const ns::Value& browseTime);

    const std::shared_ptr<ui::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<ui::Label>& forumLabel() const { return forum_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return time_; }

private:
    std::shared_ptr<ui::Label> title_, forum_, time_;
    std::shared_ptr<ui::View> line_;
};
