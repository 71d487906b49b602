#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Classes/Forum/InklineView.h"
#include "Classes/Forum/TiebaMyReplyListInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A topic of the member's replies drawn as a card, 8 points in from the row's top and sides: his
// floors and replies in that topic as rich text, each with its time, then a grey box with the
// topic's title, then its forum, time and comment count.
class TiebaMyReplyCell : public ui::TableViewCell {
public:
    static std::shared_ptr<TiebaMyReplyCell> create();
    using ui::TableViewCell::TableViewCell;

    static constexpr double kInset = 8;

    // Fills the card for the record in a table of that width, each text of the member reporting
    // its touches to the delegate; returns the row's height.
    double fill(const TiebaMyReplyListInfo& record, const ui::IndexPath& path, double tableWidth,
                const std::shared_ptr<const TiebaEmoteTable>& emotes,
                std::weak_ptr<InklineViewDelegate> delegate, std::function<void()> titleTapped);

    const std::shared_ptr<ui::View>& card() const { return card_; }
    const std::vector<std::shared_ptr<InklineView>>& replyTexts() const { return texts_; }
    const std::shared_ptr<ui::View>& replyContainer() const { return container_; }
    const std::shared_ptr<ui::View>& titleBox() const { return titleBox_; }
    const std::shared_ptr<ui::Button>& titleButton() const { return titleBtn_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<ui::Label>& forumLabel() const { return forum_; }
    const std::shared_ptr<ui::Button>& countButton() const { return count_; }

private:
    void build();

    std::shared_ptr<ui::View> card_, container_, titleBox_, topLine_, bottomLine_;
    std::shared_ptr<ui::Button> titleBtn_, count_;
    std::shared_ptr<ui::Label> title_, forum_, time_;
    std::vector<std::shared_ptr<InklineView>> texts_;
    std::function<void()> titleTapped_;
};
